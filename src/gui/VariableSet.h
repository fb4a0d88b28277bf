#pragma once

#include "gui/Variable.h"

#include <cstdint>
#include <map>
#include <string>

namespace Gui {

// Named typed values: the arguments of a message and the parameters controllers are built from.
// A getter reads through the map's index operation, so a missing name is first stored as bool
// false; asking for a kind other than the stored one raises BadGet.
class VariableSet {
public:
    using Map = std::map<std::string, Variable>;

    bool getBool(const std::string& name);
    int32_t getInt(const std::string& name);
    float getFloat(const std::string& name);
    std::string getString(const std::string& name);
    Core::Color getColor(const std::string& name);
    Core::Point getPoint(const std::string& name);
    Widget* getWidget(const std::string& name);

    void setBool(const std::string& name, bool value) { Set(name, Variable(value)); }
    void setInt(const std::string& name, int32_t value) { Set(name, Variable(value)); }
    void setFloat(const std::string& name, float value) { Set(name, Variable(value)); }
    void setString(const std::string& name, const std::string& value) { Set(name, Variable(value)); }
    void setColor(const std::string& name, const Core::Color& value) { Set(name, Variable(value)); }
    void setPoint(const std::string& name, const Core::Point& value) { Set(name, Variable(value)); }
    void setWidget(const std::string& name, Widget* value) { Set(name, Variable(value)); }

    void Set(const std::string& name, const Variable& value) { values_[name] = value; }
    // The presence test for optional parameters: never inserts.
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    const Variable* Find(const std::string& name) const;

    const Map& Values() const { return values_; }
    size_t Size() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    template <class T> const T& Get(const std::string& name, VariableKind requested);

    Map values_;
};

} // namespace Gui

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

    bool GetBool(const std::string& name);
    int32_t GetInt(const std::string& name);
    float GetFloat(const std::string& name);
    std::string GetString(const std::string& name);
    Core::Color GetColor(const std::string& name);
    Core::Point GetPoint(const std::string& name);
    Widget* GetWidget(const std::string& name);

    void SetBool(const std::string& name, bool value) { Set(name, Variable(value)); }
    void SetInt(const std::string& name, int32_t value) { Set(name, Variable(value)); }
    void SetFloat(const std::string& name, float value) { Set(name, Variable(value)); }
    void SetString(const std::string& name, const std::string& value) { Set(name, Variable(value)); }
    void SetColor(const std::string& name, const Core::Color& value) { Set(name, Variable(value)); }
    void SetPoint(const std::string& name, const Core::Point& value) { Set(name, Variable(value)); }
    void SetWidget(const std::string& name, Widget* value) { Set(name, Variable(value)); }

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

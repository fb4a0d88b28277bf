#pragma once

#include "core/Controller.h"
#include "gui/VariableSet.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Gui {

// Builds objects of a family by registered type name from a parameter set.
template <class T> class VarlistObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<T>(VariableSet&)>;

    // The first registration of a name wins; returns whether this one was taken.
    bool Register(const std::string& name, Creator creator) {
        return creators_.emplace(name, std::move(creator)).second;
    }
    bool IsRegistered(const std::string& name) const { return creators_.count(name) != 0; }

    // Null for a name never registered. A creator may raise BadGet for a missing parameter.
    std::unique_ptr<T> Create(const std::string& name, VariableSet& parameters) const {
        auto it = creators_.find(name);
        if (it == creators_.end())
            return nullptr;
        return it->second(parameters);
    }

private:
    std::map<std::string, Creator> creators_;
};

using ControllerFactory = VarlistObjectFactory<Core::IController>;

// The controller types scripts make by name: "Fader", "CrossFade" and "WidgetMover".
void RegisterBasicControllers(ControllerFactory& factory);

} // namespace Gui

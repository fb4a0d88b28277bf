/*
 * Typed reads over one map of named values: the getters each pass their C++ type and its kind to a
 * shared template, which returns the stored value or throws.
 */
#include "gui/VariableSet.h"

namespace Gui {

template <class T> const T& VariableSet::Get(const std::string& name, VariableKind requested) {
    // Indexing may insert, so the getters cannot be const. On an absent name GetBool answers
    // false, while GetInt throws because the new entry is a bool.
    const Variable& value = values_[name];
    const T* typed = value.If<T>();
    if (!typed)
        throw BadGet(name, value.Kind(), requested);
    return *typed;
}

bool VariableSet::GetBool(const std::string& name) {
    return Get<bool>(name, VariableKind::Bool);
}
int32_t VariableSet::GetInt(const std::string& name) {
    return Get<int32_t>(name, VariableKind::Int);
}
float VariableSet::GetFloat(const std::string& name) {
    return Get<float>(name, VariableKind::Float);
}
std::string VariableSet::GetString(const std::string& name) {
    return Get<std::string>(name, VariableKind::String);
}
Core::Color VariableSet::GetColor(const std::string& name) {
    return Get<Core::Color>(name, VariableKind::Color);
}
Core::Point VariableSet::GetPoint(const std::string& name) {
    return Get<Core::Point>(name, VariableKind::Point);
}
Widget* VariableSet::GetWidget(const std::string& name) {
    return Get<Widget*>(name, VariableKind::Widget);
}

// The pointer refers into the map, so it must not be used after Clear.
const Variable* VariableSet::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

} // namespace Gui

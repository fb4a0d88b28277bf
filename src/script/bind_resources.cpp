// Free functions LoadResource, UploadResource, ReleaseResource, UploadResourceGroup and
// ReleaseResourceGroup.
//
// The resource manager is found at each call, so the functions do nothing in a run (or a
// test) that has none.

#include "core/Services.h"
#include "resources/ResourceManager.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

template <class F> void WithResources(F f) {
    if (Resources::ResourceManager* resources = Core::services().resources) {
        f(*resources);
    }
}

void LoadResource(std::string file) {
    WithResources([&](Resources::ResourceManager& r) { r.LoadResource(file); });
}
void UploadResource(std::string name) {
    WithResources([&](Resources::ResourceManager& r) { r.UploadResource(name); });
}
void ReleaseResource(std::string name) {
    WithResources([&](Resources::ResourceManager& r) { r.ReleaseResource(name); });
}
void UploadResourceGroup(std::string group) {
    WithResources([&](Resources::ResourceManager& r) { r.UploadResourceGroup(group); });
}
void ReleaseResourceGroup(std::string group) {
    WithResources([&](Resources::ResourceManager& r) { r.ReleaseResourceGroup(group); });
}

} // namespace

void BindResources(lua_State* L) {
    Function(L, "LoadResource", {Fn<&LoadResource>()});
    Function(L, "UploadResource", {Fn<&UploadResource>()});
    Function(L, "ReleaseResource", {Fn<&ReleaseResource>()});
    Function(L, "UploadResourceGroup", {Fn<&UploadResourceGroup>()});
    Function(L, "ReleaseResourceGroup", {Fn<&ReleaseResourceGroup>()});
}

} // namespace Script

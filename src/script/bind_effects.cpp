// Script class Effect, the method Widget:AddEffect and the free functions LoadParticles and
// LoadEffects.
//
// A script reaches an effect through a handle: the effect is deleted as soon as it has
// finished, and a script that still holds it then gets a script error instead of touching
// freed memory.

#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "effects/ParticleLibrary.h"
#include "gui/Widget.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

#include <memory>

namespace Script {

namespace {

using Effects::EffectHandle;

Effects::ParticleEffect& Live(const EffectHandle& handle) {
    Effects::ParticleEffect* effect = handle.Get();
    if (!effect) {
        throw ScriptError("the effect has already ended");
    }
    return *effect;
}

float GetPosX(const EffectHandle& handle) {
    return Live(handle).posX;
}
void SetPosX(EffectHandle& handle, float x) {
    Live(handle).posX = x;
}
float GetPosY(const EffectHandle& handle) {
    return Live(handle).posY;
}
void SetPosY(EffectHandle& handle, float y) {
    Live(handle).posY = y;
}
void ResetEffect(EffectHandle& handle) {
    Live(handle).Reset();
}

std::unique_ptr<EffectHandle> AddEffect(Gui::Widget& widget, std::string name) {
    Effects::ParticleEffect* effect = widget.AddEffect(name);
    return effect ? std::make_unique<EffectHandle>(effect) : nullptr;
}

void LoadParticles(std::string path) {
    if (Effects::ParticleLibrary* library = Core::services().particles) {
        library->LoadParticles(path);
    }
}
void LoadEffects(std::string path) {
    if (Effects::ParticleLibrary* library = Core::services().particles) {
        library->LoadEffects(path);
    }
}

} // namespace

void BindEffects(lua_State* L) {
    Class<EffectHandle>(L, "Effect")
        .Property("posX", Fn<&GetPosX>(), Fn<&SetPosX>())
        .Property("posY", Fn<&GetPosY>(), Fn<&SetPosY>())
        .Method("Reset", {Fn<&ResetEffect>()});
    Class<Gui::Widget>(L, "Widget").Method("AddEffect", {Fn<&AddEffect>()});
    Function(L, "LoadParticles", {Fn<&LoadParticles>()});
    Function(L, "LoadEffects", {Fn<&LoadEffects>()});
}

} // namespace Script

// Script class SoundSystem and the global "Sound".
//
// The sound system comes up with the window, after the script interface is registered, and a
// run without a sound device has none at all; so "Sound" is a handle that finds the sound
// system at each call and does nothing while there is none.

#include "core/Services.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"
#include "sound/SoundSystem.h"

namespace Script {

namespace {

struct SoundHandle {};

template <class F> void WithSound(F f) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        f(*sound);
    }
}

void PlaySample(SoundHandle&, std::string name) {
    WithSound([&](auto& s) { s.PlaySample(name); });
}
void FadeInTrack3(SoundHandle&, std::string name, float fadeTime, bool loop) {
    WithSound([&](auto& s) { s.FadeInTrack(name, fadeTime, loop); });
}
void FadeInTrack4(SoundHandle&, std::string name, float delay, float fadeTime, bool loop) {
    WithSound([&](auto& s) { s.FadeInTrack(name, delay, fadeTime, loop); });
}
void FadeOutTrack(SoundHandle&, std::string name, float fadeTime) {
    WithSound([&](auto& s) { s.FadeOutTrack(name, fadeTime); });
}
void FadeOutAllTracks(SoundHandle&, float fadeTime) {
    WithSound([&](auto& s) { s.FadeOutAllTracks(fadeTime); });
}
void FadeOutTagTracks(SoundHandle&, std::string tag, float fadeTime) {
    WithSound([&](auto& s) { s.FadeOutTagTracks(tag, fadeTime); });
}
void DelayPlayTrack3(SoundHandle&, std::string name, float delay, bool loop) {
    WithSound([&](auto& s) { s.DelayPlayTrack(name, delay, loop); });
}
void DelayPlayTrack4(SoundHandle&, std::string name, float delay, float fadeTime, bool loop) {
    WithSound([&](auto& s) { s.DelayPlayTrack(name, delay, fadeTime, loop); });
}
void SetSoundVolume(SoundHandle&, int volume) {
    WithSound([&](auto& s) { s.SetSoundVolume(volume); });
}
void SetMusicVolume(SoundHandle&, int volume) {
    WithSound([&](auto& s) { s.SetMusicVolume(volume); });
}
void StopTrack(SoundHandle&, std::string name) {
    WithSound([&](auto& s) { s.StopTrack(name); });
}

SoundHandle gSoundHandle;

} // namespace

void BindSound(lua_State* L) {
    Class<SoundHandle>(L, "SoundSystem")
        .Method("PlaySample", {Fn<&PlaySample>()})
        .Method("FadeInTrack", {Fn<&FadeInTrack3>(), Fn<&FadeInTrack4>()})
        .Method("FadeOutTrack", {Fn<&FadeOutTrack>()})
        .Method("FadeOutAllTracks", {Fn<&FadeOutAllTracks>()})
        .Method("FadeOutTagTracks", {Fn<&FadeOutTagTracks>()})
        .Method("DelayPlayTrack", {Fn<&DelayPlayTrack3>(), Fn<&DelayPlayTrack4>()})
        .Method("SetSoundVolume", {Fn<&SetSoundVolume>()})
        .Method("SetMusicVolume", {Fn<&SetMusicVolume>()})
        .Method("StopTrack", {Fn<&StopTrack>()});
    SetGlobal(L, "Sound", &gSoundHandle);
}

} // namespace Script

// Free functions UploadArtefactTexture, ReleaseArtefactTexture, UploadArtefactElements and
// ReleaseArtefactElements (the argument is the artefact's 0-based index).
//
// The artefacts are found at each call, so the functions do nothing in a run that has none; an
// index without an artefact is logged by the library and changes nothing.

#include "game/state/ArtefactData.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

template <class F> void WithArtefacts(F f) {
    if (Game::ArtefactLibrary* artefacts = Game::Artefacts()) {
        f(*artefacts);
    }
}

void UploadArtefactTexture(int index) {
    WithArtefacts([&](Game::ArtefactLibrary& a) { a.UploadTexture(index); });
}
void ReleaseArtefactTexture(int index) {
    WithArtefacts([&](Game::ArtefactLibrary& a) { a.ReleaseTexture(index); });
}
void UploadArtefactElements(int index) {
    WithArtefacts([&](Game::ArtefactLibrary& a) { a.UploadElements(index); });
}
void ReleaseArtefactElements(int index) {
    WithArtefacts([&](Game::ArtefactLibrary& a) { a.ReleaseElements(index); });
}

} // namespace

void BindArtefacts(lua_State* L) {
    Function(L, "UploadArtefactTexture", {Fn<&UploadArtefactTexture>()});
    Function(L, "ReleaseArtefactTexture", {Fn<&ReleaseArtefactTexture>()});
    Function(L, "UploadArtefactElements", {Fn<&UploadArtefactElements>()});
    Function(L, "ReleaseArtefactElements", {Fn<&ReleaseArtefactElements>()});
}

} // namespace Script

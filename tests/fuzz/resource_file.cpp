// Fuzz target: a resource file, read into a fresh manager with a font table and a sound
// system on the recording back end; the sheet animations it declares are played.
#include "core/Services.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "resources/SheetAnimation.h"
#include "sound/SoundSystem.h"
#include "support/RecordingAudioBackend.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Sound::SoundSystem sound(std::make_unique<Sound::RecordingAudioBackend>());
    Core::services().sound = &sound;
    Render::FontTable fonts;
    {
        Resources::ResourceManager resources(&fonts);
        resources.LoadResourceText(bytes, "fuzz.xml");
        for (const char* name : {"a", "b", "c"}) {
            if (const Resources::SheetAnimation* found = resources.FindAnimation(name)) {
                Resources::SheetAnimation animation = *found;
                // A range read from a file never maps a frame below 0.
                if (animation.CurrentFrame() < 0) {
                    std::abort();
                }
                animation.Play(true);
                for (int i = 0; i < 8; ++i) {
                    animation.Update(0.3f);
                }
                animation.SetPlayMode(animation.Mode() ^ Resources::SheetAnimation::kPingPong);
                animation.Update(5.0f);
            }
        }
        resources.UploadResourceGroup("Common");
        resources.ReleaseResourceGroup("Common");
        resources.GetTexture("#a");
        resources.ReleaseAll();
    }
    Core::services().sound = nullptr;
    return 0;
}

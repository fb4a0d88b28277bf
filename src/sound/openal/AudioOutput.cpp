/*
 * Tries to open the OpenAL back end with its refill thread, and on failure logs the reason and
 * returns a silent one, so callers never get null.
 */
#include "sound/openal/AudioOutput.h"

#include "core/Log.h"
#include "core/Services.h"
#include "sound/openal/OpenAlBackend.h"

namespace Sound {

std::unique_ptr<Sound::IAudioBackend> OpenAudioOutput(const char* deviceName) {
    std::string error;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::OpenPlayback(deviceName, true, &error);
    if (!backend) {
        Core::log().Write("Sound is off: " + error, "DarkRed");
        return std::make_unique<Sound::SilentAudioBackend>();
    }
    return backend;
}

} // namespace Sound

/*
 * Opens an OpenAL playback device and, when that fails, logs the reason and returns a silent
 * backend, so callers get an object to use either way.
 */
#include "platform/AudioOutput.h"

#include "app/Log.h"
#include "app/Services.h"
#include "platform/OpenAlBackend.h"

namespace Platform {

std::unique_ptr<Sound::IAudioBackend> OpenAudioOutput(const char* deviceName) {
    std::string error;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::OpenPlayback(deviceName, true, &error);
    if (!backend) {
        Core::log().Write("Sound is off: " + error, "DarkRed");
        return std::make_unique<Sound::SilentAudioBackend>();
    }
    return backend;
}

} // namespace Platform

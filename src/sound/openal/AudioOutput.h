#pragma once

#include "sound/AudioBackend.h"

#include <memory>

namespace Sound {

// The game's audio output: the OpenAL back end on the named playback device (null: the system's
// default), with its stream refill thread. Without a usable device the game plays silent: the result is
// a silent back end and the log gets one note saying so.
std::unique_ptr<Sound::IAudioBackend> OpenAudioOutput(const char* deviceName = nullptr);

} // namespace Sound

/*
 * Picks the frame of a sequence from the time added up so far and hands it to a callback, and
 * splits the text of a play request into a name and a frame time.
 */
#include "resources/SequencePlayer.h"

#include "render/Texture.h"
#include "resources/FrameSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Resources {

SequencePlayer::SequencePlayer(const FrameSequence& sequence, float frameTime, ShowFrame show, bool loop)
    : sequence_(sequence), frameTime_(frameTime), show_(std::move(show)), loop_(loop) {
    name_ = "SequencePlayer";
}

void SequencePlayer::Update(float dt) {
    const int count = sequence_.Count();
    if (count <= 0) {
        finished_ = true; // nothing to show
        return;
    }
    // A frame time of 0 or less, or a run far past the end, is simply past the last frame.
    const double position =
        frameTime_ > 0 ? std::floor(double(elapsed_) / double(frameTime_)) : double(count);
    // With 4 frames of 0.1 s, an elapsed time of 0.25 s gives frame 2. The comparison is made in
    // double before the cast, since a huge position does not fit an int.
    int index = position < double(count) ? int(position) : count;
    if (index > count - 1) {
        // A looping run shows the last frame on this update and counts from 0 again.
        elapsed_ = 0;
        finished_ = !loop_;
        index = count - 1;
    }
    shown_ = index;
    if (show_) {
        show_(*sequence_.Frame(index), index);
    }
    elapsed_ += dt;
}

bool ParsePlayRequest(const std::string& data, std::string& name, float& frameTime) {
    static const char* const kSeparators = " /\t:,()";
    const size_t nameStart = data.find_first_not_of(kSeparators);
    if (nameStart == std::string::npos) {
        return false;
    }
    // npos becomes the text length when nothing follows the name. "Walk / 0.05" gives "Walk" and
    // 0.05.
    const size_t nameEnd = std::min(data.find_first_of(kSeparators, nameStart), data.size());
    name = data.substr(nameStart, nameEnd - nameStart);
    frameTime = 0;
    const size_t valueStart = data.find_first_not_of(kSeparators, nameEnd);
    if (valueStart != std::string::npos) {
        const size_t valueEnd = std::min(data.find_first_of(kSeparators, valueStart), data.size());
        std::sscanf(data.substr(valueStart, valueEnd - valueStart).c_str(), "%f", &frameTime);
    }
    return true;
}

} // namespace Resources

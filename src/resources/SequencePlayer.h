#pragma once

#include "core/Controller.h"

#include <functional>
#include <string>

namespace Render {
struct PaddedTexture;
}

namespace Resources {

class FrameSequence;

// Plays a frame sequence on a picture: every update shows the frame the elapsed time has
// reached; past the last frame it starts over when looping, otherwise it reports finished and
// the picture keeps the last frame.
class SequencePlayer : public Core::IController {
public:
    // Called with the frame to show (the widget swaps its picture for it).
    using ShowFrame = std::function<void(Render::PaddedTexture& frame, int index)>;

    SequencePlayer(const FrameSequence& sequence, float frameTime, ShowFrame show, bool loop = false);

    void Update(float dt) override;
    bool IsFinished() override { return finished_; }

    float Elapsed() const { return elapsed_; }
    int ShownFrame() const { return shown_; }

private:
    const FrameSequence& sequence_;
    float frameTime_;
    ShowFrame show_;
    bool loop_;
    float elapsed_ = 0;
    int shown_ = -1;
};

// The data of a "Play" message: the sequence name and the frame time in seconds, separated by
// any of blank, "/", tab, ":", ",", "(" and ")". False when the name is missing; a frame time
// that does not read as a number is 0.
bool ParsePlayRequest(const std::string& data, std::string& name, float& frameTime);

} // namespace Resources

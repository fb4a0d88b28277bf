#pragma once

#include <sstream>
#include <string>

namespace TestSupport {

// A window position, y downwards, as the mouse reports it.
struct Spot {
    int x, y;
};

// Replayed input for the game's --input option, written event by event.
class InputScript {
public:
    InputScript& Click(int frame, Spot at) {
        text_ << frame << " ldown " << at.x << " " << at.y << "\n" << frame + 1 << " lup\n";
        return *this;
    }
    // The left button goes down there and stays down.
    InputScript& Press(int frame, Spot at) {
        text_ << frame << " ldown " << at.x << " " << at.y << "\n";
        return *this;
    }
    // The left button comes up where the pointer is.
    InputScript& Release(int frame) {
        text_ << frame << " lup\n";
        return *this;
    }
    // The pointer moved there, no button pressed.
    InputScript& Move(int frame, Spot to) {
        text_ << frame << " move " << to.x << " " << to.y << "\n";
        return *this;
    }
    // One typed character by its Latin-1 code.
    InputScript& Char(int frame, int code) {
        text_ << frame << " char " << code << "\n";
        return *this;
    }
    // One character a frame, then Enter.
    InputScript& Type(int frame, const std::string& letters) {
        for (char c : letters) {
            text_ << frame++ << " char " << int(static_cast<unsigned char>(c)) << "\n";
        }
        text_ << frame << " char 13\n";
        return *this;
    }
    // The key as the window delivers it: the key itself and its character.
    InputScript& Escape(int frame) {
        text_ << frame << " keydown 27\n" << frame << " char 27\n" << frame + 1 << " keyup 27\n";
        return *this;
    }
    // A key pressed and let go, by its virtual-key code.
    InputScript& Key(int frame, int code) {
        text_ << frame << " keydown " << code << "\n" << frame + 1 << " keyup " << code << "\n";
        return *this;
    }
    // Waits for a line of the game's event trace ("layer Gallery", "field ready"): the frames
    // of the events after it count from the frame that line came in.
    InputScript& After(const std::string& event) {
        text_ << "after " << event << "\n";
        return *this;
    }
    std::string Text() const { return text_.str(); }
    // Writes the script into the folder the game runs in; returns its name for --input.
    std::string WriteInto(const std::string& folder) const;

private:
    std::ostringstream text_;
};

} // namespace TestSupport

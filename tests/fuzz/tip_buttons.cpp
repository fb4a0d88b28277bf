// Fuzz target: "buttons.xml", the check box and the button of the field's tip box, read when
// the first tip of a field is shown; the tips' texts are fixed.
#include "FuzzTips.h"

#include <cstdint>
#include <cstdio>

namespace {

const char kMessages[] = "tip_buttons_messages.xml";
const char kButtons[] = "tip_buttons.xml";

void WriteFile(const char* path, const void* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScreen* scene = [] {
        auto* made =
            new FuzzScreen("tip_buttons", {"message_tile_shadow", "message_tile_texture", "CHECK_BUTTON_ON",
                                           "CHECK_BUTTON", "SmallButtonNormal", "SmallButtonActive",
                                           "SmallButtonPressed", "SmallButtonDeactive", "Button"});
        const char messages[] = R"(<Messages>
  <Message name="msg_1"><Text>Match three chips
    of one colour.</Text></Message>
  <Message name="bonus_5"><Text>A longer line of a tip, long enough to widen its box</Text></Message>
</Messages>)";
        WriteFile(kMessages, messages, sizeof(messages) - 1);
        return made;
    }();
    WriteFile(kButtons, data, size);
    PlayTips(*scene, kMessages, kButtons);
    return 0;
}

// Fuzz target: "Messages.xml", the texts of the field's one-time tips, each shown in its box
// (whose controls come from a fixed "buttons.xml") as the field shows it.
#include "FuzzTips.h"

#include <cstdint>
#include <cstdio>

namespace {

const char kMessages[] = "tip_texts.xml";
const char kButtons[] = "tip_texts_buttons.xml";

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
            new FuzzScreen("tip_texts", {"message_tile_shadow", "message_tile_texture", "CHECK_BUTTON_ON",
                                         "CHECK_BUTTON", "SmallButtonNormal", "SmallButtonActive",
                                         "SmallButtonPressed", "SmallButtonDeactive"});
        const char buttons[] = R"(<Buttons>
  <MessageBoxBtn1><state on="#CHECK_BUTTON_ON" off="#CHECK_BUTTON"/><font name="text"/>
    <textPosition x="30" y="4"/><text>#TipBoxShowTips</text></MessageBoxBtn1>
  <MessageBoxBtn2><state normal="#SmallButtonNormal" active="#SmallButtonActive" pressed="#SmallButtonPressed"
    deactive="#SmallButtonDeactive"/><text>#TipBoxClose</text></MessageBoxBtn2>
</Buttons>)";
        WriteFile(kButtons, buttons, sizeof(buttons) - 1);
        return made;
    }();
    WriteFile(kMessages, data, size);
    PlayTips(*scene, kMessages, kButtons);
    return 0;
}

// Fuzz target: a story-page file ("HistoryTextEffects.xml", "EndTextEffects.xml",
// "PrologueTextEffects.xml" are read alike). The pages are shown for the general set and for
// a few countries, each page burnt in, clicked through and drawn.
#include "FuzzScreen.h"
#include "game/screens/story/StoryPages.h"
#include "gui/Message.h"

#include <cstdint>
#include <cstdio>

namespace {

// The widget reads its pages from a file by name in the working folder.
const char kFile[] = "story_pages.xml";

void WriteFile(const char* path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScreen* scene =
        new FuzzScreen("story_pages", {"HISTORY_BACK", "HISTORY_FIRST_PLANE", "HISTORY_ARC_MASK"});
    WriteFile(kFile, data, size);
    scene->Install();
    {
        Screens::StoryPages pages("History", kFile);
        const Core::Point middle(400, 300);
        pages.AcceptMessage(Gui::Message("Show", 1));
        for (int country : {0, 3, 9}) {
            pages.AcceptMessage(Gui::Message("SetCountry", country));
            for (int page = 0; page <= Screens::StoryPages::kPages; ++page) {
                pages.AcceptMessage(Gui::Message("SetPage", page));
                for (int frame = 0; frame < 8; ++frame) {
                    scene->Frame(frame == 4 ? 3.0f : 0.05f);
                    if (frame % 4 == 0) {
                        pages.Draw();
                        scene->device.ClearRecords();
                    }
                }
                // The first click finishes a page still burning in, the second asks for the next.
                for (int click = 0; click < 2; ++click) {
                    pages.MouseDown(middle);
                    pages.MouseUp(middle);
                }
            }
            pages.AcceptMessage(Gui::Message("Finish"));
        }
        pages.AcceptMessage(Gui::Message("Show", 0));
        pages.Draw();
    }
    scene->Uninstall();
    return 0;
}

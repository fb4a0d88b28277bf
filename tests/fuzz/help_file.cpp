// Fuzz target: the help screen's file, read as the screen's timeline and as the lessons its
// play fields act out, then played for a few seconds. Any bytes must end in a screen that runs
// (or shows nothing) and lessons that play or are skipped with a logged error.
#include "FuzzQuiet.h"
#include "core/ControllerManager.h"
#include "game/field/FieldModel.h"
#include "game/screens/help/HelpScreen.h"
#include "gui/Message.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The lessons name this state file; the seeds point at it.
const char kStateFile[] = "fuzz_help_state.txt";
// The screen reads its lessons from "help.xml", so the input stands under that name.
const char kHelpFile[] = "help.xml";

void WriteText(const char* path, const void* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static const bool stateWritten = [] {
        const std::string state =
            "4 4 0 4 100 30 0 0 0 0 0 0 1 2 3\n0 1 2 3\n1 2 3 0\n2 3 0 1\n3 0 1 2\n"
            "0 0 0 0 0 0\n0 1 1 1 1 0\n0 1 1 1 1 0\n0 1 1 1 1 0\n0 1 1 1 1 0\n0 0 0 0 0 0\n";
        WriteText(kStateFile, state.data(), state.size());
        return true;
    }();
    (void)stateWritten;
    WriteText(kHelpFile, data, size);

    Core::ControllerManager controllers;
    {
        Screens::HelpScreen help("Help", kHelpFile, controllers);
        help.AcceptMessage(Gui::Message("Start"));
        for (int frame = 0; frame < 60; ++frame) {
            controllers.Commit();
            controllers.Update(0.1f);
        }
        help.AcceptMessage(Gui::Message("Stop"));
        controllers.Commit();
    }
    for (const char* lesson : {"window1", "window2"}) {
        Core::ControllerManager fieldControllers;
        Field::FieldModel field("fuzz", fieldControllers);
        field.SetWallClock([] { return std::time_t(7); });
        if (!field.Help().Run(lesson, kHelpFile)) {
            continue;
        }
        for (int frame = 0; frame < 80; ++frame) {
            fieldControllers.Commit();
            fieldControllers.Update(0.05f);
        }
    }
    return 0;
}

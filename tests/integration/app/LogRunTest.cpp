// The log under pressure: a script that fails on every key press (a few records in full, the
// rest counted in summaries, every failure accounted for), and a disk with no room left.
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using TestSupport::Installation;
using TestSupport::WriteFile;

// Feeds 2000 replayed key presses to a headless run whose key map raises a Lua error on A, then
// walks the log from one error text to the next. What follows each text decides whether it counts
// as a full record or as a summary, and the two tallies together must come to 2000.
TEST(LogRun, AnErrorOnEveryKeyPressIsSummarisedNotWrittenEachTime) {
    Installation inst;
    WriteFile(inst.game + "/KeyMap.xml", "<KeyMap><Key key=\"A\" script=\"error('broken key')\"/></KeyMap>");
    std::string input;
    const int presses = 2000;
    for (int i = 0; i < presses; ++i) {
        // Ten presses share a frame: i = 0 to 9 give frame 1 and i = 1999 gives frame 200, inside
        // the 202 frames asked for below.
        const int frame = 1 + i / 10;
        input += std::to_string(frame) + " keydown 65\n" + std::to_string(frame) + " keyup 65\n";
    }
    WriteFile(inst.root / "input.txt", input);
    auto run = inst.RunHeadless(presses / 10 + 2, {"--input", inst.root / "input.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string log = inst.Log();
    const std::string error = "LUA ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>"
                              "[string \"error('broken key')\"]:1: broken key";
    size_t full = 0;
    long counted = 0;
    const std::regex summary(" \\.\\.\\. repeated ([0-9]+) times?</Font><BR>");
    for (size_t at = log.find(error); at != std::string::npos; at = log.find(error, at + error.size())) {
        // Forty characters are enough for the longest tail expected, "repeated 1997 times" with
        // its dots and closing tags, which takes 35.
        const std::string rest = log.substr(at + error.size(), 40);
        std::smatch m;
        if (rest.rfind("</Font><BR>", 0) == 0) {
            ++full;
        } else if (std::regex_search(rest, m, summary) && m.position(0) == 0) {
            counted += std::stol(m[1]);
        }
    }
    EXPECT_EQ(full, 3u);
    EXPECT_EQ(counted, presses - 3) << "every failure is in a summary";
    EXPECT_LT(log.size(), 20000u) << "a few records, not two thousand";
}

TEST(LogRun, ALogOnAFullDiskIsNotedOnceOnStandardError) {
    Installation inst;
    // Line 10 puts the log in the installation folder, where it is a file that is always full.
    WriteFile(inst.game + "/settings.ini", "\n\n\n\n\n\n\n\n\nlogInInstallFolder=1\n");
    std::filesystem::create_symlink("/dev/full", inst.game + "/log.htm");
    auto run = inst.RunHeadless(3);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string note = "zephyra: the log log.htm cannot be written (No space left on device)";
    size_t first = run.errors.find(note);
    ASSERT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(note, first + 1), std::string::npos) << "once: " << run.errors;
}

// The player bot plays the shipped game from a new player through the first country, and a
// run it cannot play through fails with the screen, level and frame named.
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct BotInstallation : TestSupport::Installation {
    BotInstallation() { CopyWholeGame(); } // the shipped player file: nobody has played yet
    std::string report = root / "report.md";

    // Replaces the first `what` in an installed file; false when it is not there.
    bool Edit(const std::string& file, const std::string& what, const std::string& with) const {
        std::string text = TestSupport::ReadFile(game + "/" + file);
        const size_t at = text.find(what);
        if (at == std::string::npos) {
            return false;
        }
        TestSupport::WriteFile(game + "/" + file, text.replace(at, what.size(), with));
        return true;
    }

    TestSupport::RunResult Play(const std::vector<std::string>& extra) const {
        std::vector<std::string> args{
            "--headless", "--no-splash-delay", "--fixed-dt", "0.033333", "--autoplay",
            "7",          "--autoplay-report", report};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args, {"ZEPHYRA_SCRIPT_CLOCK_STEP=0.0001"});
    }
};

} // namespace

TEST(AutoplayRun, ANewPlayerPlaysTheFirstCountryToItsArtefact) {
    BotInstallation inst;
    auto run = inst.Play({"--autoplay-countries", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors << "\n" << run.output;
    const std::string report = TestSupport::ReadFile(inst.report);
    EXPECT_NE(report.find("Played 1 countries to their artefacts without a fault."), std::string::npos)
        << report;
    // Every level of the first country has a won row: voyage 1, country 1, level N.
    for (int level = 1; level <= 15; ++level) {
        const std::string row = "| 1 | 1 | " + std::to_string(level) + " | ";
        size_t at = report.find(row);
        bool won = false;
        for (; at != std::string::npos && !won; at = report.find(row, at + 1)) {
            won = report.compare(report.find(" | ", at + row.size()) + 3, 3, "won") == 0;
        }
        EXPECT_TRUE(won) << "level " << level << "\n" << report;
    }
    // The bot typed its name; the saved game stands in the second country.
    const std::string player = inst.PlayerFile();
    EXPECT_EQ(TestSupport::PlayerNumber(player, "stage", "Autoplay"), 2) << player;
    EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();
    // The report's text went to standard output too.
    EXPECT_NE(run.output.find("autoplay: voyage 1 country 1 level 15 try"), std::string::npos) << run.output;
}

TEST(AutoplayRun, AScreenWithNoWayOnEndsTheRunWithItsName) {
    BotInstallation inst;
    // The travel map loses its Set sail button: the bot cannot go on from there.
    ASSERT_TRUE(inst.Edit("gui/map.xml", "name=\"Play\"", "name=\"Sail\""));

    auto run = inst.Play({});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(
        run.errors.find("zephyra: autoplay: the screen has waited 60 s with no way on (screen Map, voyage 1 "
                        "country 1 level 1, frame "),
        std::string::npos)
        << run.errors;
    EXPECT_NE(TestSupport::ReadFile(inst.report).find("FAILED: the screen has waited 60 s"),
              std::string::npos);
}

TEST(AutoplayRun, AnErrorRecordInTheLogEndsTheRun) {
    BotInstallation inst;
    // The map's script fails once the map is in view: the script host logs an error.
    ASSERT_TRUE(inst.Edit("scripts/map.lua", "function OnMapArrived()\n",
                          "function OnMapArrived()\n    NoSuchFunction()\n"));

    auto run = inst.Play({});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.errors.find("zephyra: autoplay: an error record in the log: "), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("NoSuchFunction"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("(screen Map, voyage 1 country 1 level 1, frame "), std::string::npos)
        << run.errors;
}

TEST(AutoplayRun, ALostLevelIsPlayedAgainThroughTheLostLivesAndTheGameOver) {
    BotInstallation inst;
    // The first level gives a tenth of a second: not even a second move fits in it.
    ASSERT_TRUE(inst.Edit("level.xml", "time=\"100\"", "time=\"0.1\""));

    auto run = inst.Run(
        {"--headless", "--no-splash-delay", "--fixed-dt", "0.033333", "--frames", "20000", "--autoplay", "7"},
        {"ZEPHYRA_TRACE_INPUT=1", "ZEPHYRA_SCRIPT_CLOCK_STEP=0.0001"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.errors.find(
                  "zephyra: autoplay: the level was not won in 5 tries (screen Game, voyage 1 country 1 "
                  "level 1, frame "),
              std::string::npos)
        << run.errors;
    // Three lives lost, the game over, and two more tries with fresh lives.
    size_t at = 0;
    for (const char* screen :
         {"layer LoseLife", "layer LoseLife", "layer GameOver", "layer Map", "layer LoseLife"}) {
        at = run.output.find(std::string(screen) + "\n", at);
        ASSERT_NE(at, std::string::npos) << screen << "\n" << run.output;
        ++at;
    }
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_NE(run.output.find("autoplay: voyage 1 country 1 level 1 try " + std::to_string(attempt) +
                                  ": " + (attempt == 3 ? "game over" : "lost")),
                  std::string::npos)
            << attempt << "\n"
            << run.output;
    }
}

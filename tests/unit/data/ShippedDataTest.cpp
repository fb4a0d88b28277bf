// The game's own data files, read from the source tree through the game's loaders: every level
// the map names loads and can be played, the artefacts agree with the pieces the levels place,
// and the tuning, music and key files load.
#include "app/KeyMap.h"
#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/MatchFinder.h"
#include "game/field/SquareKind.h"
#include "game/state/GameplayConstants.h"
#include "game/state/LayoutSummary.h"
#include "game/state/LevelMap.h"
#include "game/state/StageMusic.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Kind = Field::SquareKind;

// Runs the shipped data files through the game's loaders and checks the values against each other
// and against the limits of the screen and the rules. ShippedMap gives the countries and their
// levels, and ForEachMapLevel loads each of those levels into a field of its own and hands it to a
// visitor. Other tests compare across files: artefact drawings with placed pieces, music names
// with declared tracks, spark paths with the timer gauge. Tests that also want a silent error log
// create a CapturedLog before the loading it should observe.
const std::string kData = std::string(ZEPHYRA_SOURCE_DIR) + "/data/";
// In map order, so index s belongs to stage s + 1. The music test also builds the track names from
// these, such as "EgyptStart" and "EgyptMain".
const std::vector<std::string> kCountries = {"Phoenicia", "Babylon", "Egypt", "Carthage",
                                             "Rome",      "Greece",  "Troy"};

// A function that returns a value cannot use ASSERT, so a failed load is recorded and the map is
// returned as it is; tests that index it check its size first.
Game::LevelMap ShippedMap() {
    Game::LevelMap map;
    EXPECT_TRUE(Game::LoadLevelMapFile(kData + "LevelMap.xml", map));
    return map;
}

pugi::xml_document LoadXml(const std::string& name) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file((kData + name).c_str());
    EXPECT_TRUE(result) << name << ": " << result.description();
    return doc;
}

// A log for the duration of a test; its text shows every error record.
struct CapturedLog {
    // Declared before the log, so the folder is removed only after the log inside it has been
    // destroyed.
    TestSupport::TempDir dir;
    Core::Log log;
    CapturedLog() {
        log.Open(dir / "log.htm", true);
        // The scoped services member is already constructed when this body runs, so the pointer
        // set here is undone when it is destroyed.
        Core::services().log = &log;
    }
    std::string Errors() const {
        std::string text = TestSupport::ReadFile(log.Path());
        std::string errors;
        // Each error record is cut from its red colour mark to the next line break, so an empty
        // result means that no error was written.
        for (size_t at = text.find("Color = Red"); at != std::string::npos;
             at = text.find("Color = Red", at + 1)) {
            errors += text.substr(at, text.find("<BR>", at) - at) + "\n";
        }
        return errors;
    }
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};

// One map level loaded into a field as the game loads it.
struct ShippedLevel {
    // The field is constructed with a reference to the controllers, so they must be declared
    // before it.
    Core::ControllerManager controllers;
    Field::FieldModel field{"pole1", controllers};
    std::string name;
    int stage = 0;

    bool Load(int stageNumber, const std::string& levelName) {
        stage = stageNumber;
        name = levelName;
        // LoadLevel receives only the path of the file that holds all the levels; the stage and
        // level name have to be in the context before the call.
        field.Context().stage = stageNumber;
        field.Context().levelName = levelName;
        return field.LoadLevel(kData + "level.xml");
    }
    int Cell(int x, int y) const { return field.Layout().At(x, y); }
    bool Exists(int x, int y) const { return field.Layout().Exists(x, y); }
    // Existing cells below (x, y) in its column.
    int CellsBelow(int x, int y) const {
        int n = 0;
        for (int below = 0; below < y; ++below) {
            // Holes are left out: a cell at height 3 with one hole under it has 2 cells below.
            n += Exists(x, below) ? 1 : 0;
        }
        return n;
    }
    // Artefact piece numbers in reading order: top line first, left to right.
    std::vector<int> Pieces() const {
        std::vector<int> pieces;
        for (int y = field.Rows() - 1; y >= 0; --y) {
            for (int x = 0; x < field.Columns(); ++x) {
                if (Kind::IsArtefact(Cell(x, y))) {
                    pieces.push_back(Cell(x, y) - Kind::Artefact);
                }
            }
        }
        return pieces;
    }
};

// Each level gets a new field, so nothing carries over from the one before. A level that fails to
// load ends the walk, not the calling test, which is why a caller that must see them all counts
// its visits.
template <typename Visit> void ForEachMapLevel(Visit visit) {
    Game::LevelMap map = ShippedMap();
    for (size_t s = 0; s < map.size(); ++s) {
        for (const Game::MapLevel& level : map[s].levels) {
            ShippedLevel shipped;
            ASSERT_TRUE(shipped.Load(int(s) + 1, level.name)) << level.name;
            visit(shipped);
        }
    }
}

TEST(ShippedData, TheMapIsAVoyageOfSevenCountriesOfFifteenLevels) {
    Game::LevelMap map = ShippedMap();
    ASSERT_EQ(map.size(), 7u);
    // Markers of all the countries are gathered together, so the distance check also covers
    // neighbours from different countries.
    std::vector<std::pair<int, int>> markers;
    for (size_t s = 0; s < map.size(); ++s) {
        EXPECT_EQ(map[s].name, kCountries[s]);
        ASSERT_EQ(map[s].levels.size(), 15u) << map[s].name;
        for (const Game::MapLevel& level : map[s].levels) {
            EXPECT_GE(level.x, 16) << level.name;
            EXPECT_LE(level.x, 784) << level.name;
            EXPECT_GE(level.y, 16) << level.name;
            EXPECT_LE(level.y, 584) << level.name;
            EXPECT_GT(level.size, 0) << level.name;
            markers.emplace_back(level.x, level.y);
        }
        if (s > 0) {
            EXPECT_GT(map[s].levels[0].x, map[s - 1].levels[0].x) << "the voyage runs west to east";
        }
    }
    // A marker takes the pointer within 10 units; closer markers would hide each other.
    for (size_t i = 0; i < markers.size(); ++i) {
        for (size_t j = i + 1; j < markers.size(); ++j) {
            double d = std::hypot(markers[i].first - markers[j].first, markers[i].second - markers[j].second);
            // Two reaches of 10 units touch at 20, so exactly 20 is refused: offsets of 12 and 16
            // give such a distance.
            EXPECT_GT(d, 20.0) << "markers " << i << " and " << j;
        }
    }
}

TEST(ShippedData, EveryMapLevelLoadsFitsTheScreenAndFillsWithMoves) {
    CapturedLog log;
    int levels = 0;
    ForEachMapLevel([&](ShippedLevel& level) {
        ++levels;
        Field::FieldModel& field = level.field;
        // The field stays right of the interface panel, above the timer and below the title.
        EXPECT_GE(field.OriginX(), 274) << level.name;
        // Cells are 40 units wide: 13 columns starting at 280 end exactly at 800 and still fit.
        EXPECT_LE(field.OriginX() + 40 * field.Columns(), 800) << level.name;
        EXPECT_GE(field.OriginY(), 35) << level.name;
        EXPECT_LE(field.OriginY() + 40 * field.Rows(), 545) << level.name;

        const Field::LevelParameters& p = field.Parameters();
        // The set drops repeated colours, so a smaller size than the list reveals one, and being
        // sorted it has the highest colour last.
        std::set<int> colours(p.chipColours.begin(), p.chipColours.end());
        EXPECT_EQ(colours.size(), p.chipColours.size()) << level.name << ": a colour twice";
        EXPECT_GE(colours.size(), 5u) << level.name;
        EXPECT_LE(colours.size(), 7u) << level.name;
        EXPECT_LE(*colours.rbegin(), 14) << level.name << ": colour 15 has no shatter pieces";
        EXPECT_GE(p.tipTime, 5) << level.name;
        EXPECT_GT(p.trashInterval, 1) << level.name;
        EXPECT_GT(p.sunIncrements[4], 0) << level.name;
        // A longer line must never bring the sun less energy than a shorter one.
        EXPECT_LE(p.sunIncrements[4], p.sunIncrements[5]) << level.name;
        EXPECT_LE(p.sunIncrements[5], p.sunIncrements[6]) << level.name;

        for (std::time_t seed : {1, 2, 3, 4}) {
            // The wall clock serves as the seed of the deal, so fixed times give the same four
            // deals on every run.
            field.SetWallClock([seed] { return seed; });
            field.FillField();
            // FindRuns reads the kind grid, which has to be brought up to date with the new chips
            // first.
            field.RebuildKindGrid();
            Field::RunMarks marks;
            Field::FindRuns(field.Kinds(), field.Columns(), field.Rows(), marks);
            EXPECT_EQ(marks.Runs(), 0) << level.name << " seed " << seed;
            EXPECT_FALSE(field.FindMoves().empty()) << level.name << " seed " << seed;
        }
    });
    // Seven countries of fifteen levels; a smaller number means the walk stopped early.
    EXPECT_EQ(levels, 105);
    EXPECT_EQ(log.Errors(), "");
}

TEST(ShippedData, EachCountrysPiecesMakeUpItsArtefact) {
    pugi::xml_document artefacts = LoadXml("Artefact.xml");
    std::vector<int> elements;
    for (pugi::xml_node artefact : artefacts.document_element().children("Artefact")) {
        std::string path = artefact.attribute("path").value();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(path.rfind("textures\\artefacts\\", 0), 0u) << path;
        int count = 0;
        for (pugi::xml_node element : artefact.children("element")) {
            // A missing position reads as -1 and a missing size as 0, so an element lacking an
            // attribute fails the bounds check below.
            int x = element.attribute("x").as_int(-1), y = element.attribute("y").as_int(-1);
            int w = element.attribute("width").as_int(), h = element.attribute("height").as_int();
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 256 && y + h <= 256)
                << path << " element " << count + 1;
            ++count;
        }
        elements.push_back(count);
    }
    ASSERT_EQ(elements.size(), 7u);

    Game::LevelMap map = ShippedMap();
    ASSERT_EQ(map.size(), 7u);
    for (size_t s = 0; s < map.size(); ++s) {
        // Piece numbers run on through a country: if its first level places 3 pieces, the second
        // must begin at 3 and number its own from there in reading order.
        int collected = 0;
        for (const Game::MapLevel& mapLevel : map[s].levels) {
            ShippedLevel level;
            ASSERT_TRUE(level.Load(int(s) + 1, mapLevel.name));
            EXPECT_EQ(level.field.Parameters().artefactBegin, collected)
                << mapLevel.name << ": the pieces of the country's earlier levels";
            std::vector<int> pieces = level.Pieces();
            ASSERT_FALSE(pieces.empty()) << mapLevel.name << " would be won before it starts";
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i], collected + int(i)) << mapLevel.name;
            }
            collected += int(pieces.size());
        }
        EXPECT_EQ(collected, elements[s]) << map[s].name << ": pieces placed against pieces drawn";
        // Numbers start at 0, so a country can have one more piece than the highest number.
        EXPECT_LE(collected, Kind::MaxArtefactPiece + 1);
    }
}

TEST(ShippedData, PiecesHaveAWayDownAndTimeToTakeIt) {
    ForEachMapLevel([](ShippedLevel& level) {
        const Field::FieldModel& field = level.field;
        int fall = 0; // cells the pieces must fall through, together
        for (int x = 0; x < field.Columns(); ++x) {
            for (int y = 0; y < field.Rows(); ++y) {
                int cell = level.Cell(x, y);
                if (cell == Kind::Stone) {
                    // Nothing refills a cell beneath a stone once it is emptied.
                    for (int below = 0; below < y; ++below) {
                        // Only holes or further stones may lie beneath a stone.
                        int under = level.Cell(x, below);
                        EXPECT_TRUE(under == 0 || under == Kind::Stone)
                            << level.name << ": cell under the stone at " << x << "," << y;
                    }
                }
                if (!Kind::IsArtefact(cell)) {
                    continue;
                }
                for (int below = 0; below < y; ++below) {
                    EXPECT_NE(level.Cell(x, below), Kind::Stone)
                        << level.name << ": a stone holds the piece at " << x << "," << y;
                }
                int cells = level.CellsBelow(x, y);
                EXPECT_GE(cells, 2) << level.name << ": the piece at " << x << "," << y << " starts too low";
                fall += cells;
            }
        }
        // A move brings a piece down by about one cell at best; a player needs a few seconds
        // for each.
        float time = field.Parameters().levelTime;
        EXPECT_GE(time, 60.0f) << level.name;
        // The pieces' falls are added up: 20 cells ask for 110 seconds. Up to 7 cells the sum
        // stays below 60, and the flat minimum above decides.
        EXPECT_GE(time, 30.0f + 4.0f * float(fall)) << level.name << ": " << fall << " cells to fall";
        EXPECT_LE(time, 600.0f) << level.name;
    });
}

TEST(ShippedData, TuningMusicKeysAndTheLayoutSummaryLoad) {
    Game::GameplayConstants constants;
    Game::ChainMessages messages;
    ASSERT_TRUE(Game::LoadGameplayConstantsFile(kData + "GameplayConst.xml", constants, messages));
    EXPECT_GT(constants.lifeBonusScores, 0);
    EXPECT_GT(constants.wiseTipsTotal, 0);
    EXPECT_GT(constants.maxTrashOnField, 0);
    EXPECT_GE(constants.addMaxTrashOnCycle, 0);
    EXPECT_GE(constants.absoluteMaxTrashOnField, constants.maxTrashOnField);
    EXPECT_GT(constants.chain5, 0);
    // The chain limits must rise strictly, so that each message has a range of its own.
    EXPECT_LT(constants.chain5, constants.chain9);
    EXPECT_LT(constants.chain9, constants.chain12);
    for (int n : {5, 9, 12}) {
        EXPECT_FALSE(messages[n].empty()) << n;
    }

    std::vector<Game::StageMusic> music;
    ASSERT_TRUE(Game::LoadStageMusicFile(kData + "Music.xml", music));
    ASSERT_EQ(music.size(), 7u);
    pugi::xml_document resources = LoadXml("resources/common.xml");
    std::set<std::string> tracks;
    // Tracks are collected from any depth of the resource file, since only their ids matter here.
    for (pugi::xpath_node track : resources.select_nodes("//track")) {
        tracks.insert(track.node().attribute("id").value());
    }
    for (size_t s = 0; s < music.size(); ++s) {
        EXPECT_EQ(music[s].startMusic, kCountries[s] + "Start");
        EXPECT_EQ(music[s].mainMusic, kCountries[s] + "Main");
        EXPECT_TRUE(tracks.count(music[s].startMusic)) << music[s].startMusic << " is no declared track";
        EXPECT_TRUE(tracks.count(music[s].mainMusic)) << music[s].mainMusic << " is no declared track";
        EXPECT_GT(music[s].mainMusicDelay, 0.0f);
        EXPECT_GT(music[s].startFadeSpeed, 0.0f);
        EXPECT_GT(music[s].mainFadeSpeed, 0.0f);
    }

    // Opened before the key scripts load, so that an error in them is caught even if Load reports
    // success.
    CapturedLog log;
    App::KeyScripts keys;
    EXPECT_TRUE(keys.Load(kData + "KeyMap.xml"));
    EXPECT_EQ(log.Errors(), "");

    Game::LayoutSummary summary;
    ASSERT_TRUE(Game::BuildLayoutSummaryFromFile(kData + "level.xml", ShippedMap(), summary));
    ASSERT_EQ(summary.size(), 7u);
    int pickUps = 0;
    for (const auto& stage : summary) {
        ASSERT_EQ(stage.size(), 15u);
        for (const Game::BonusRecord& record : stage) {
            for (int slot = 0; slot < 5; ++slot) {
                // Only the total over all levels and slots is checked; a single level may have no
                // pick-ups.
                pickUps += record.base(slot);
            }
        }
    }
    EXPECT_GT(pickUps, 0) << "the levels hide pick-ups for the map's tooltips";
}

} // namespace

namespace {

TEST(ShippedData, TheTimerSparkPathsRunTheWholeGaugeInsideItsClip) {
    Core::ControllerManager controllers;
    Field::FieldModel field("pole1", controllers);
    field.SetTracesFile(kData + "traces.xml");
    // Each path is drawn at its own height: with the offset added, y must lie from 12 to below 24,
    // so timeLine1 itself may run from 9 to below 21 and timeLine2 from 8 to below 20.
    struct Run {
        const char* name;
        int offsetY;
    };
    for (const Run& run : {Run{"timeLine1", 3}, Run{"timeLine2", 4}}) {
        SCOPED_TRACE(run.name);
        const std::vector<Field::TracePoint>& path = field.GetTracePath(run.name);
        // An unknown name gives an empty path, so this must hold before the first and last points
        // are read.
        ASSERT_GE(path.size(), 2u);
        // At a full clock the game shifts the path 305 to the right: it spans the gauge.
        EXPECT_LE(path.front().x + 305, 301 + 4);
        // With the shift of 305 taken off, the path must start at 0 or further left and end at 464
        // or further right.
        EXPECT_GE(path.back().x + 305, 773 - 4);
        for (const Field::TracePoint& point : path) {
            EXPECT_GE(point.y + run.offsetY, 12);
            EXPECT_LT(point.y + run.offsetY, 24);
        }
    }
}

} // namespace

#pragma once

#include "core/Log.h"
#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace StateTest {

// "LevelMap.xml" text with the given number of levels per stage; levels are named "s<S>l<L>".
inline std::string LevelMapXml(const std::vector<int>& levelsPerStage) {
    std::string text = "<LevelMap>";
    for (size_t s = 0; s < levelsPerStage.size(); ++s) {
        text += "<Stage name=\"Country" + std::to_string(s + 1) + "\" x_t=\"1\" y_t=\"2\">";
        for (int l = 0; l < levelsPerStage[s]; ++l) {
            text += "<Level name=\"s" + std::to_string(s + 1) + "l" + std::to_string(l + 1) +
                    "\" x=\"3\" y=\"4\" size=\"5\"/>";
        }
        text += "</Stage>";
    }
    return text + "</LevelMap>";
}

// A game folder (current while the object lives), a data folder, an open log and a GameInfo
// wired to them.
struct StateEnv {
    TestSupport::TempDir dir;
    std::string game = dir / "game";
    std::string data = dir / "data";
    Core::Log log;
    Game::GameInfo info;

    explicit StateEnv(const std::vector<int>& levelsPerStage = {15, 15, 15, 15, 15, 15, 15}) {
        TestSupport::WriteFile(game + "/LevelMap.xml", LevelMapXml(levelsPerStage));
        TestSupport::WriteFile(data + "/.keep", "");
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
        info.SetDataFolder(data);
        cwd_ = std::make_unique<TestSupport::ScopedCurrentFolder>(game);
    }
    std::string PlayerFile() const { return data + "/GameInfo.xml"; }
    void WritePlayerFile(const std::string& text) const { TestSupport::WriteFile(PlayerFile(), text); }
    std::string LogText() const { return TestSupport::ReadFile(log.Path()); }

private:
    std::unique_ptr<TestSupport::ScopedCurrentFolder> cwd_;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

// The text of a labelled log record, as the log writes it after the time stamp.
inline std::string LabelledRecord(const std::string& label, const std::string& colour,
                                  const std::string& text) {
    return "<Font Size = 1 Color = " + colour + " Face = Verdana>" + label +
           " : </Font><Font Size = 1 Color = Black Face = Verdana>" + text + "</Font><BR>";
}

} // namespace StateTest

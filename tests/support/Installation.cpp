/*
 * Fills a temporary folder with as much of the game as a test needs, runs the real binary there,
 * and picks numbers out of player files. The constructor lays down a minimal game; the copy and
 * prepare methods then overwrite parts of it, so they belong before the run. Every run uses the
 * game folder as current folder and adds the private environment to the inherited one.
 */
#include "support/Installation.h"

#include <filesystem>
#include <regex>

namespace TestSupport {

int PlayerNumber(const std::string& playerFile, const std::string& attribute, const std::string& player) {
    // The space after "Player" keeps out longer element names. A named player is found only when
    // name is the first attribute of its element.
    const std::string element = player.empty() ? "<Player " : "<Player name=\"" + player + "\"";
    std::smatch m;
    // The match cannot leave one tag, and the word boundary stops "score" from matching the end of
    // "highscore": with highscore="9" score="3" the result is 3.
    if (std::regex_search(playerFile, m, std::regex(element + "[^>]*\\b" + attribute + "=\"(-?[0-9]+)\""))) {
        return std::stoi(m[1]);
    }
    return -1;
}

Installation::Installation() {
    // The default member initialisers have already run, so game lies under the fresh root;
    // WriteFile creates the folder itself.
    WriteFile(game + "/GameInfo.xml",
              "<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
              "<ActivePlayer name=\"Default\"/></GameInfo>");
    // A game that shows no screen ends at once, so the bare installation shows an empty one.
    WriteFile(game + "/blank.xml", "<GUI><Layer name=\"Blank\"/></GUI>");
    WriteFile(game + "/start.lua", kBlankScreen);
}

void Installation::CopyWholeGame(const std::string& playerFile) const {
    namespace fs = std::filesystem;
    // The constructor has already written files here, and without overwrite_existing fs::copy
    // throws on a name that exists.
    fs::copy(ZEPHYRA_GAME_DIR, game, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The menu's logo and the home page it opens lie beside the game folder.
    const std::string build = ZEPHYRA_BUILD_DIR;
    // copy_file creates no folders.
    fs::create_directories(root / "fsdata");
    for (const char* file : {"logo_na.png", "logo_na_base.jpg", "logo_na_alpha.jpg", "logo_a.png",
                             "logo_a_base.jpg", "logo_a_alpha.jpg"}) {
        fs::copy_file(build + "/fsdata/" + file, root / "fsdata/" + file,
                      fs::copy_options::overwrite_existing);
    }
    fs::copy_file(build + "/website.url", root / "website.url", fs::copy_options::overwrite_existing);
    // Comes after the copy, which would otherwise replace the test's player file.
    if (!playerFile.empty()) {
        WriteFile(game + "/GameInfo.xml", playerFile);
    }
}

void Installation::CopyGeneratedContent() const {
    namespace fs = std::filesystem;
    const std::string from = ZEPHYRA_GAME_DIR;
    // Only these folders are touched, so the constructor's start.lua and player file stay in
    // force.
    for (const char* part : {"font", "textures", "resources", "sound"}) {
        fs::copy(from + "/" + part, game + "/" + part,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

void Installation::PrepareFieldOnly(const std::string& levelFile, const std::vector<std::string>& levels,
                                    const std::string& firstCommand) const {
    CopyGeneratedContent();
    WriteFile(game + "/level.xml", ReadFile(levelFile));
    std::string map = "<LevelMap><Stage name=\"One\">";
    for (const std::string& level : levels) {
        map += "<Level name=\"" + level + "\"/>";
    }
    WriteFile(game + "/LevelMap.xml", map + "</Stage></LevelMap>");
    WriteFile(game + "/field.xml", R"(<GUI><Layer name="Play"><Controls>
        <GameField name="pole1"><position x="0" y="600"/></GameField>
        </Controls></Layer></GUI>)");
    // Replaces the blank-screen script. firstCommand lands between the quotes of a Lua string, so
    // it must hold no quote or backslash of its own.
    WriteFile(game + "/start.lua", R"(
        LoadResource("resources\\common.xml")
        UploadResourceGroup("Game")
        GUI:LoadLayers("field.xml")
        local play = GUI:getLayer("Play")
        Screen:pushLayer(play)
        local field = play:getWidget("pole1")
        field:AcceptMessage(Message(")" +
                                       firstCommand + R"("))
        field:AcceptMessage(Message("Start"))
    )");
}

RunResult Installation::Run(const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> environment = env;
    // The child sets the entries in order, so a later one wins: an XDG_DATA_HOME in extraEnv
    // replaces the private one.
    environment.insert(environment.end(), extraEnv.begin(), extraEnv.end());
    return RunProgram(ZEPHYRA_BINARY, args, game, environment);
}

std::unique_ptr<RunningProgram> Installation::Start(const std::vector<std::string>& args,
                                                    const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> environment = env;
    environment.insert(environment.end(), extraEnv.begin(), extraEnv.end());
    // The local list may go on return, because the child got its own copy at the fork.
    return std::make_unique<RunningProgram>(ZEPHYRA_BINARY, args, game, environment);
}

RunResult Installation::RunHeadless(int frames, const std::vector<std::string>& extraArgs,
                                    const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> args{"--headless", "--no-splash-delay", "--fixed-dt",
                                  "0.02",       "--frames",          std::to_string(frames)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Run(args, extraEnv);
}

} // namespace TestSupport

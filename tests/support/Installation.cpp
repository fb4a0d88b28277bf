#include "support/Installation.h"

#include <filesystem>

namespace TestSupport {

Installation::Installation() {
    WriteFile(game + "/GameInfo.xml",
              "<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
              "<ActivePlayer name=\"Default\"/></GameInfo>");
}

void Installation::CopyGeneratedContent() const {
    namespace fs = std::filesystem;
    const std::string from = ZEPHYRA_GAME_DIR;
    for (const char* part : {"font", "textures", "resources", "sound"}) {
        fs::copy(from + "/" + part, game + "/" + part,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

RunResult Installation::Run(const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> environment = env;
    environment.insert(environment.end(), extraEnv.begin(), extraEnv.end());
    return RunProgram(ZEPHYRA_BINARY, args, game, environment);
}

RunResult Installation::RunHeadless(int frames, const std::vector<std::string>& extraArgs,
                                    const std::vector<std::string>& extraEnv) const {
    std::vector<std::string> args{"--headless", "--no-splash-delay", "--fixed-dt",
                                  "0.02",       "--frames",          std::to_string(frames)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Run(args, extraEnv);
}

} // namespace TestSupport

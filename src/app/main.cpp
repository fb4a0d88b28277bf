#include "app/CommandLine.h"
#include "app/Program.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Core::CommandLine options;
    std::string error;
    if (!Core::ParseCommandLine(args, options, error)) {
        std::cerr << "zephyra: " << error << "\n" << Core::UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << Core::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "Zephyra " << ZEPHYRA_VERSION << "\n";
        return 0;
    }
    return Core::RunProgram(options);
}

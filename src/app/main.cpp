#include "app/CommandLine.h"
#include "app/Program.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::CommandLine options;
    std::string error;
    if (!App::ParseCommandLine(args, options, &error)) {
        std::cerr << "zephyra: " << error << "\n" << App::UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << App::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "Zephyra " << ZEPHYRA_VERSION << "\n";
        return 0;
    }
    return App::RunProgram(options);
}

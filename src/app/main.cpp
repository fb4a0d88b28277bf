#include "app/CommandLine.h"
#include "app/Program.h"

#include <iostream>
#include <malloc.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Pictures and decoding buffers are large blocks that come and go with the screens. A
    // fixed threshold keeps each in its own mapping, returned to the system when freed;
    // glibc's sliding threshold would move them into the heap after the first one is freed,
    // where released screens leave holes the process keeps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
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

// Fuzz target: the "--input" replay file, parsed and played out frame by frame.
#include "app/InputReplay.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::InputReplay replay;
    std::vector<std::string> problems;
    replay.Parse(std::string(reinterpret_cast<const char*>(data), size), problems);
    // Every event comes out once, in order, however large its frame number.
    size_t events = 0;
    Platform::InputEvent event;
    for (long frame : {0L, 1L, 2L, 100L, 1L << 20, 1L << 40, (1L << 62)}) {
        while (replay.Next(frame, event)) {
            if (++events > size) {
                std::abort();
            }
        }
    }
    (void)problems;
    return 0;
}

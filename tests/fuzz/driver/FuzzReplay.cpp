// Runs a libFuzzer entry point without libFuzzer: every seed of a corpus folder, then a fixed
// number of deterministic mutations of them. Usage: <program> <corpus folder> <mutations>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <mutations>\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(seeds.back().data(), seeds.back().size());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 2;
    }
    long mutations = std::atol(argv[2]);
    std::mt19937 random(12345);
    for (long i = 0; i < mutations; ++i) {
        std::vector<uint8_t> data = seeds[random() % seeds.size()];
        int steps = 1 + int(random() % 3);
        for (int s = 0; s < steps; ++s) {
            size_t at = data.empty() ? 0 : random() % data.size();
            switch (random() % 12) {
            case 0: // flip a bit (rare: most flips break the markup)
                if (!data.empty()) {
                    data[at] ^= uint8_t(1u << (random() % 8));
                }
                break;
            case 1:
            case 5:
            case 6:
            case 7:
            case 8:
            case 9:
            case 10: // replace a byte with one the level files care about
                if (!data.empty()) {
                    static const char kBytes[] = "01ALTRBVSDIZX*+-\"<>/= \n\xff";
                    data[at] = uint8_t(kBytes[random() % (sizeof kBytes - 1)]);
                }
                break;
            case 2: // delete a run
                if (!data.empty()) {
                    data.erase(data.begin() + long(at),
                               data.begin() + long(std::min(data.size(), at + 1 + random() % 16)));
                }
                break;
            case 3: // duplicate a run
                if (!data.empty()) {
                    size_t length = std::min(data.size() - at, size_t(1 + random() % 64));
                    std::vector<uint8_t> run(data.begin() + long(at), data.begin() + long(at + length));
                    data.insert(data.begin() + long(random() % data.size()), run.begin(), run.end());
                }
                break;
            case 4: // truncate
                data.resize(at);
                break;
            default: // insert a digit, so numbers grow past their limits
                data.insert(data.begin() + long(at), uint8_t('0' + random() % 10));
                break;
            }
        }
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%zu seeds, %ld mutations\n", seeds.size(), mutations);
    return 0;
}

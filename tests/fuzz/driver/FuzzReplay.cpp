// Runs a libFuzzer entry point without libFuzzer: every file of a seed corpus, then a fixed
// number of deterministic mutations of them, so each build checks the loaders against
// damaged input. Usage: <program> <corpus folder> <mutation count>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> ReadCorpus(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto& path : files) {
        std::ifstream file(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return corpus;
}

// std::mt19937's sequence is fixed by the standard, so the mutations are the same everywhere.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : engine_(seed) {}

    size_t Below(size_t n) { return n == 0 ? 0 : engine_() % n; }

    void Mutate(Bytes& data) {
        static const uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x10, 0x20, 0x40};
        int steps = 1 + static_cast<int>(Below(6));
        for (int i = 0; i < steps; ++i) {
            switch (Below(8)) {
            case 0: // flip a bit
                if (!data.empty()) {
                    data[Below(data.size())] ^= static_cast<uint8_t>(1u << Below(8));
                }
                break;
            case 1: // an interesting byte
                if (!data.empty()) {
                    data[Below(data.size())] = kInteresting[Below(sizeof(kInteresting))];
                }
                break;
            case 2: // a random byte
                if (!data.empty()) {
                    data[Below(data.size())] = static_cast<uint8_t>(engine_());
                }
                break;
            case 3: // cut the tail
                data.resize(Below(data.size() + 1));
                break;
            case 4: { // remove a run
                size_t at = Below(data.size());
                size_t count = std::min(data.size() - at, Below(16) + 1);
                data.erase(data.begin() + at, data.begin() + at + count);
                break;
            }
            case 5: { // insert random bytes
                size_t at = Below(data.size() + 1);
                Bytes extra(Below(16) + 1);
                for (uint8_t& b : extra) {
                    b = static_cast<uint8_t>(engine_());
                }
                data.insert(data.begin() + at, extra.begin(), extra.end());
                break;
            }
            case 6: { // duplicate a run
                if (data.empty()) {
                    break;
                }
                size_t from = Below(data.size());
                size_t count = std::min(data.size() - from, Below(64) + 1);
                Bytes run(data.begin() + from, data.begin() + from + count);
                data.insert(data.begin() + Below(data.size() + 1), run.begin(), run.end());
                break;
            }
            default: // a large 16-bit field (sizes, lengths)
                if (data.size() >= 2) {
                    size_t at = Below(data.size() - 1);
                    data[at] = 0xFF;
                    data[at + 1] = static_cast<uint8_t>(engine_());
                }
                break;
            }
        }
    }

private:
    std::mt19937 engine_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER MUTATIONS\n", argv[0]);
        return 2;
    }
    std::vector<Bytes> corpus = ReadCorpus(argv[1]);
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed files in %s\n", argv[1]);
        return 2;
    }
    long mutations = std::strtol(argv[2], nullptr, 10);
    for (const Bytes& seed : corpus) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
    Mutator mutator(20110101);
    for (long i = 0; i < mutations; ++i) {
        Bytes input = corpus[static_cast<size_t>(i) % corpus.size()];
        mutator.Mutate(input);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %ld mutations ran\n", corpus.size(), mutations);
    return 0;
}

// Runs a fuzz target without libFuzzer: every file of the seed corpus, then a fixed number of
// deterministic mutations of them, through the same entry point. Used as a plain test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The sequence depends on the seed alone, so a mutation that fails fails again on the next run.
// Unsigned wrap-around is the generator's modulus.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are dropped; 24 bits
        // remain.
        return state >> 8;
    }
    size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }
};

std::vector<std::string> ReadCorpus(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    // readdir gives no fixed order, and the order decides which seed each mutation starts from.
    std::sort(names.begin(), names.end());
    std::vector<std::string> inputs;
    for (const std::string& name : names) {
        std::ifstream file(folder + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        inputs.push_back(text.str());
    }
    return inputs;
}

// Pieces that make mutations land on markup and numbers rather than only on random bytes.
const char* const kTokens[] = {
    "<", ">", "/>",         "\"", "=",    " ",   "&amp;",    "&#1;",     "-",
    "0", "9", "2147483648", "-1", "1e39", "nan", "<Level/>", "<Stage/>", "<Bonus number=\"6\" count=\"1\"/>"};

// Applies one to four edits, each to the result of the one before. The corpus must not be empty,
// since the splice case indexes it; main checks that first.
std::string Mutate(std::string input, const std::vector<std::string>& corpus, Lcg& rng) {
    int steps = 1 + int(rng.Below(4));
    for (int i = 0; i < steps; ++i) {
        // The position may equal the length, so inserts can append and an empty input can grow.
        size_t at = rng.Below(input.size() + 1);
        switch (rng.Below(6)) {
        case 0:
            if (!input.empty()) {
                input[rng.Below(input.size())] ^= char(1u << rng.Below(8));
            }
            break;
        case 1:
            input.insert(at, 1, char(rng.Below(256)));
            break;
        case 2:
            // A count reaching past the end is cut off there, so only the position has to be in
            // range.
            input.erase(at, rng.Below(16));
            break;
        case 3:
            input.insert(at, kTokens[rng.Below(sizeof kTokens / sizeof kTokens[0])]);
            break;
        case 4:
            input.insert(at, input.substr(rng.Below(input.size() + 1), rng.Below(64)));
            break;
        default: {
            const std::string& other = corpus[rng.Below(corpus.size())];
            // Joins the head of this input to the tail of a seed, which may be the same seed.
            input = input.substr(0, at) + other.substr(std::min(other.size(), rng.Below(other.size() + 1)));
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [MUTATIONS]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> corpus = ReadCorpus(argv[1]);
    // Without this check an empty folder would pass as a test, and the modulo below would divide
    // by zero.
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed inputs in %s\n", argv[1]);
        return 2;
    }
    // Text that is not a number gives 0, and then only the seeds run.
    long mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 3000;
    for (const std::string& input : corpus) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    Lcg rng{12345u};
    for (long i = 0; i < mutations; ++i) {
        // Seeds take turns: with 3 of them, mutations 0, 3 and 6 start from the first. Each starts
        // from the untouched seed, while the generator runs on and makes the edits differ.
        std::string input = Mutate(corpus[size_t(i) % corpus.size()], corpus, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("%zu seeds and %ld mutations ran\n", corpus.size(), mutations);
    return 0;
}

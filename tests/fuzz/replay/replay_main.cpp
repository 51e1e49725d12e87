// The replay driver: the main of the harnesses outside libFuzzer. `fuzz_replay NAME INPUT...`
// runs harness NAME once over each file named after it and each file of each folder named there
// (in name order), with no mutation, so that every build checks the seeds and the kept failures. Each input is
// handed over in a heap block of exactly its size, so a sanitized build reports a read past it.
// A harness signals a broken promise by aborting; the driver names the input first, so the
// failing file is the last one printed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/replay/replay_harnesses.h"

namespace {

namespace fs = std::filesystem;

// The inputs of one command-line argument: the file itself, or a folder's files sorted by name.
bool CollectInputs(const fs::path& argument, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    if (!fs::is_directory(argument, error)) return false;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argument, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return !error;
}

bool ReadInput(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

const ReplayHarness* FindHarness(const char* name) {
    for (size_t i = 0; i < kReplayHarnessCount; ++i)
        if (std::strcmp(kReplayHarnesses[i].name, name) == 0) return &kReplayHarnesses[i];
    return nullptr;
}

void RunOne(const ReplayHarness& harness, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    harness.testOneInput(block.get(), bytes.size());
}

void ListHarnesses() {
    for (size_t i = 0; i < kReplayHarnessCount; ++i) std::fprintf(stderr, " %s", kReplayHarnesses[i].name);
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    const ReplayHarness* harness = argc > 1 ? FindHarness(argv[1]) : nullptr;
    if (harness == nullptr) {
        std::fprintf(stderr, "replay: usage: %s HARNESS FILE_OR_FOLDER...; harnesses:", argv[0]);
        ListHarnesses();
        return 1;
    }
    // The harness sees its own name as the program, as it would under libFuzzer.
    --argc;
    ++argv;
    if (harness->initialize != nullptr) harness->initialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!CollectInputs(argv[i], inputs)) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs (usage: fuzz_replay %s FILE_OR_FOLDER...)\n", harness->name);
        return 1;
    }
    std::vector<uint8_t> bytes;
    for (const fs::path& input : inputs) {
        std::fprintf(stderr, "replay: %s\n", input.c_str());
        if (!ReadInput(input, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 1;
        }
        RunOne(*harness, bytes);
    }
    std::fprintf(stderr, "replay: %zu inputs, no failure\n", inputs.size());
    return 0;
}

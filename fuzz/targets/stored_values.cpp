// A stored-value file of any content: a value read, then written and read back.

#include <cstdio>

#include "fuzz_games.h"
#include "save/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const auto folder = fuzz::scratchFolder() / "stored";
    std::filesystem::create_directories(folder);
    fuzz::writeBytes(folder / kStoredNumbersFile, fuzz::textOf(data, size));
    readStoredValue(folder, kStoredNumbersFile, "score");
    if (!writeStoredValue(folder, kStoredNumbersFile, "score", "42").empty()) return 0;
    if (readStoredValue(folder, kStoredNumbersFile, "score") != "42") {
        std::fprintf(stderr, "a stored value does not read back\n");
        __builtin_trap();
    }
    return 0;
}

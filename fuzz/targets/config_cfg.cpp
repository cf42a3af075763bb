// config.cfg of any content, read at start-up with and without developer mode.

#include "fuzz_games.h"
#include "platform/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const auto folder = fuzz::scratchFolder() / "config";
    std::filesystem::create_directories(folder);
    fuzz::writeBytes(folder / "config.cfg", fuzz::textOf(data, size));
    readDisplaySettings(folder, false);
    readDisplaySettings(folder, true);
    return 0;
}

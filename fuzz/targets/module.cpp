// Tracker music of any content played as a game plays music: the first byte picks the file's
// extension (it, xm, s3m, mod, umx, mo3) and the order it starts at, the rest is the file.

#include <array>
#include <vector>

#include "audio/mixer.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    if (size < 1) return 0;
    static const std::array<const char*, 6> kTypes = {"it", "xm", "s3m", "mod", "umx", "mo3"};
    const auto file = fuzz::scratchFolder() / (std::string("input.") + kTypes[data[0] % 6]);
    fuzz::writeBytes(file, fuzz::textOf(data + 1, size - 1));
    Mixer mixer;
    std::string error;
    const uint32_t c = mixer.openModule(file, error);
    if (c == 0) return 0;
    mixer.startAtOrder(c, data[0] / 6);
    mixer.setLooping(c, true);
    mixer.setFrequency(c, 30000.0f);
    mixer.play(c, false);
    std::vector<float> out(2 * 1024);
    for (int i = 0; i < 4; ++i)
        mixer.mix(out.data(), 1024);
    return 0;
}

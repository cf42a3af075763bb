// A sound file of any content played as a game plays sounds: the first byte picks the file's
// extension (wav, ogg, flac, mp3, mp2, mp1), the rest is the file. It plays looping at an odd
// pitch with an effect, is rewound and played out.

#include <array>
#include <vector>

#include "audio/mixer.h"
#include "fuzz_games.h"
#include "world/audio_presets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    if (size < 1) return 0;
    static const std::array<const char*, 6> kTypes = {"wav", "ogg", "flac", "mp3", "mp2", "mp1"};
    const auto file = fuzz::scratchFolder() / (std::string("input.") + kTypes[data[0] % 6]);
    fuzz::writeBytes(file, fuzz::textOf(data + 1, size - 1));
    Mixer mixer;
    std::string error;
    const uint32_t c = mixer.openSound(file, SilenceTail::AfterData, error);
    if (c == 0) return 0;
    Rdsp echo{"echo", 2, {}};
    echo.werte[10] = 0.01f;
    mixer.setEffect(c, &echo);
    mixer.setSilenceBudget(c, mixer.bytesOfSeconds(c, 0.05));
    mixer.setLooping(c, true);
    mixer.setFrequency(c, mixer.baseFrequency(c) * 1.37f);
    mixer.play(c, true);
    std::vector<float> out(2 * 1024);
    for (int i = 0; i < 4; ++i)
        mixer.mix(out.data(), 1024);
    mixer.setLooping(c, false);
    mixer.rewind(c);
    for (int i = 0; i < 8 && mixer.playing(c); ++i)
        mixer.mix(out.data(), 1024);
    return 0;
}

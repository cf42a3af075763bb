// Share of one core the mixer needs for a busy scene, at 44100 Hz output:
//
//   build/bench_mixer [--benchmark_filter=REGEX]
//
// "Everything": 40 sounds and 10 loops (22050 Hz files, so every channel resamples, at a pitch
// a little off their own as a game speed of 1.1 gives), two music pieces cross-fading (their
// volumes change every buffer), effects on half of the 52 channels (the five types in turn).
// "Plain": the same channels at their own 44100 Hz rate, no effects, fixed volumes.
// Each iteration mixes one buffer of 1024 frames; the counter "core_share" is the time taken
// (CPU time) divided by the buffer's 23.2 ms of sound, in percent.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "media.h"
#include "world/audio_presets.h"

using namespace qm;

namespace {

constexpr size_t kBuffer = 1024;
constexpr int kSounds = 40, kLoops = 10, kMusic = 2;

std::filesystem::path writeTone(const std::filesystem::path& dir, const std::string& name, int rate,
                                int hz) {
    const std::filesystem::path file = dir / (name + ".wav");
    std::ofstream(file, std::ios::binary)
        << fixture::encodeWav({{hz, hz * 3 / 2}, 1.0, rate, 0.02});
    return file;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Rdsp preset(int typ) {
    Rdsp p{"fx", typ, {}};
    for (int v = 1; v <= 6; ++v)
        p.werte[6 * (typ - 1) + v] = 0.5f;
    p.werte[6 * (typ - 1) + 1] = 1.0f;  // dry
    if (typ == 2) p.werte[10] = 0.3f;   // echo delay, seconds
    return p;
}

void mix(benchmark::State& state, bool everything) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm-bench-mixer-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const int rate = everything ? 22050 : 44100;
    Mixer mixer;
    std::vector<uint32_t> music;
    std::string error;
    for (int i = 0; i < kSounds + kLoops + kMusic; ++i) {
        const auto file = writeTone(dir, "s" + std::to_string(i), rate, 200 + 10 * i);
        const bool isMusic = i >= kSounds + kLoops;
        const uint32_t c =
            mixer.openSound(file, isMusic ? SilenceTail::None : SilenceTail::AfterData, error);
        mixer.setLooping(c, true);
        if (everything) {
            mixer.setFrequency(c, std::round(mixer.baseFrequency(c) * 1.1f));
            if (i % 2 == 0) {
                const Rdsp p = preset(i / 2 % 5 + 1);
                mixer.setEffect(c, &p);
            }
        }
        mixer.play(c, true);
        if (isMusic) music.push_back(c);
    }
    std::vector<float> out(2 * kBuffer);
    int crossfade = 0;
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state) {
        if (everything) {
            crossfade = (crossfade + 1) % 100;
            mixer.setVolume(music[0], crossfade / 100.0f);
            mixer.setVolume(music[1], 1.0f - crossfade / 100.0f);
        }
        mixer.mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    const double bufferSeconds = static_cast<double>(kBuffer) / Mixer::kDefaultRate;
    state.counters["core_share"] = 100.0 * (threadCpuSeconds() - cpuStart) /
                                   (static_cast<double>(state.iterations()) * bufferSeconds);
    std::filesystem::remove_all(dir);
}

void Everything(benchmark::State& state) {
    mix(state, true);
}
void Plain(benchmark::State& state) {
    mix(state, false);
}

}  // namespace

BENCHMARK(Everything)->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

// The main tick's own bookkeeping: the movie wait, the developer pause, frame-rate samples and
// the burst guard.
struct TickTiming {
    bool movieWait = false;
    int64_t movieDeadlineMs = 0;
    bool paused = false;                                                    // developer pause
    std::vector<int32_t> frameRateSamples = std::vector<int32_t>(1891, 0);  // 1..GameWidth
    int32_t sampleColumn = 0;
    std::optional<int64_t> previousSampleMs;
    int32_t burstCounter = 0;
    std::optional<int64_t> previousTickMs;
    int32_t HoverRecheck = 0;
    int64_t inGameTicks = 0;  // ticks run in "ingame" so far
};

// The state the frames change outside the ticks: the loading screen's fade.
struct FrameState {
    bool loadingImageDrawn = false;
    bool hasLoadingImage = false;
    int32_t loadingFade = 0;  // 0..250
    // Canvas images of the render device: the loading screen and the circle transition's hole.
    int loadingImage = -1;
    int loadingWidth = 0, loadingHeight = 0;
    int holeImage = -1;
    bool systemFont = false;  // the system font is loaded
    int SystemFontLineHeight = 0;
};

}  // namespace qm

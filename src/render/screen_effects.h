#pragma once

#include <array>
#include <cstdint>

#include "render/canvas.h"

namespace qm {

enum class GlowType { Bloom, Emboss, Whoosh, Hell, Bright };

// The state of the screen effects that the frame composite reads. The effect commands and
// their per-tick animation set it; drawing never changes it.
struct ScreenEffects {
    std::array<Vec2, 4> wobble{};  // corner offsets: top-left, top-right, bottom-right, bottom-left
    bool wobbleActive = false;
    int32_t ZoomPercent = 100;
    Vec2 zoomCentre{};
    bool flip = false;          // upside down
    bool mirror = false;        // left-right
    int32_t pixelateLevel = 0;  // 0 off, 1..3
    bool SmoothScaling = true;
    bool negative = false;
    bool classicDark = false;
    GlowType glowType = GlowType::Bloom;
    double glowIntensity = 0;  // 0 = off
    uint8_t glowStrength = 0;
    bool motionBlur = false;
    uint8_t motionBlurAlpha = 0;
    int32_t motionBlurFrames = 0;
    // Raised by one for each motion-blur copy asked for; the next drawn frame takes it.
    int64_t motionCaptureRequests = 0;
    bool FxShapesEnabled = false;
    bool warpspeed = false;
    int32_t heatRows = 0;
    bool underwater = false;
};

}  // namespace qm

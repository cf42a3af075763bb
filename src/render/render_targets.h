#pragma once

#include <array>

namespace qm {

class Canvas;

// The off-screen targets of the frame passes: texture ids of the first member of each run
// (-1 while not created). Targets written in one frame and read in a later pass come in pairs;
// see member().
struct RenderTargets {
    int edge = 0;               // full-size targets: 1024, or 2048 for games wider than 1024
    int SceneTarget = -1;       // 2
    int InterfaceTarget = -1;   // 2
    int NoiseFrames = -1;       // 8
    int ColorNoiseFrames = -1;  // 8
    int ScanlineTexture = -1;   // 1
    std::array<int, 4> PixelTargets{-1, -1, -1, -1};        // [1..3], 2 each
    int MotionBlurHistory = -1;                             // 5
    int EffectScratch = -1;                                 // 8
    int TransitionSnapshot = -1;                            // 1
    int ShapeMask = -1;                                     // 2
    std::array<int, 4> FloorShapeTargets{-1, -1, -1, -1};   // [1..3], 2 each
    std::array<int, 4> MirrorShapeTargets{-1, -1, -1, -1};  // [1..3], 2 each
};

// Creates every target in the frame's order for a game `gameWidth` pixels wide.
RenderTargets createRenderTargets(Canvas& canvas, int gameWidth);

// The targets of the game area are only ever drawn and read within it: their clears and fills
// are limited to the game's size, not their whole square.
void limitToGameArea(const RenderTargets& targets, Canvas& canvas, int gameWidth, int gameHeight);

// The member of a pair: this frame's output is base + (parity xor 1), the previous frame's is
// base + parity. -1 stays -1.
inline int thisFrame(int base, int parity) {
    return base < 0 ? -1 : base + (parity ^ 1);
}
inline int previousFrame(int base, int parity) {
    return base < 0 ? -1 : base + parity;
}

}  // namespace qm

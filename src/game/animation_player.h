#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct Engine;

// What `playanimation` asks for. Empty optionals keep the defaults: 12 frames per second and
// the whole game area.
struct AnimationRequest {
    std::string name;            // lower case; the frames are the gfx.dat members name + "*"
    std::optional<int64_t> fps;  // negative plays backwards
    std::optional<int32_t> x, y, width, height;
};

// Stops a running animation, extracts and loads the frames of `request` and starts it from
// its first frame (the last when backwards). Returns the number of frames; with none the
// animation stays idle.
int32_t StartAnimation(Engine& engine, const AnimationRequest& request);

// Ends the animation and unloads its frames.
void stopAnimation(Engine& engine);

// How many ticks the running animation lasts: its frames at its step, rounded; 0 when it does
// not move (speed 0) or no animation runs.
int32_t AnimationTicks(const Engine& engine);

// Advances the animation by one logic tick; it stops itself after its last frame. The caller
// skips it while the game is paused.
void animationPlayerStep(Engine& engine);

}  // namespace qm

#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The room-change overlays over the scene: the fade of the transition type while the screen
// fades in or out, the black cover of an empty screen, and the last scene's snapshot fading out
// over the new room for the blend types.
void DrawScreenChange(const Engine& engine, const Drawing& out);

}  // namespace qm

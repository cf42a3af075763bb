#pragma once

namespace qm {

struct Engine;

// The effect textures, drawn once while the game loads: eight grey and eight colour noise
// frames and the scanline pattern (171 black lines three texels apart).
void noiserender(Engine& engine, int target);
void colornoiserender(Engine& engine, int target);
void scanlinerender(Engine& engine, int target);

// All seventeen into the render targets.
void createEffectTextures(Engine& engine);

}  // namespace qm

#pragma once

#include <string>

namespace qm {

// Vertex attribute locations of the quad program.
inline constexpr unsigned int kAttribPosition = 0;  // vec2, pixels of the current target
inline constexpr unsigned int kAttribTexel = 1;     // vec2, normalised texture coordinates
inline constexpr unsigned int kAttribColour = 2;    // vec4, normalised RGBA bytes

// What the fragment stage does with a vertex's colour.
enum class ShadeMode : int {
    Colour = 0,      // the interpolated colour
    Texture = 1,     // texel x colour
    SmoothLine = 2,  // colour, alpha faded by the distance (in the texel y) from the line centre
};

// The one program of the canvas. Uniforms: `uView` (vec4: x and y scale, x and y offset from
// pixels to clip space), `uMode` (ShadeMode), `uTexture` (sampler on unit 0) and `uTexelClamp`
// (vec4: the lowest and highest texture coordinates sampled, so that filtering a part of a
// render target never reads texels outside that part).
struct QuadProgram {
    unsigned int program = 0;
    int view = -1;
    int mode = -1;
    int texelClamp = -1;
};

// Compiles and links the program; false with `error` set when the driver refuses it.
bool buildQuadProgram(QuadProgram& out, std::string& error);

}  // namespace qm

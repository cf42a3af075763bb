#pragma once

#include <array>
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

// One program per shade mode, so that no fragment runs the other modes' code (a software
// rasteriser executes every branch of a shader). Uniforms: `uView` (vec4: x and y scale, x and y
// offset from pixels to clip space), and in the texture program `uTexture` (sampler on unit 0)
// and `uTexelClamp` (vec4: the lowest and highest texture coordinates sampled, so that
// filtering a part of a render target never reads texels outside that part).
struct ShadeProgram {
    unsigned int program = 0;
    int view = -1;
    int texelClamp = -1;
};
using QuadPrograms = std::array<ShadeProgram, 3>;  // by ShadeMode

// Compiles and links the programs; false with `error` set when the driver refuses one.
bool buildQuadPrograms(QuadPrograms& out, std::string& error);
void deleteQuadPrograms(QuadPrograms& programs);

}  // namespace qm

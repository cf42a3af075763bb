#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "platform/sdl_window.h"
#include "render/canvas.h"
#include "render/render_state.h"
#include "temp_dir.h"

// Scene drawing on the real OpenGL canvas, read back as pixels.
namespace qm::test {

// The colour of each pixel of a generated picture.
using PixelColour = std::function<Argb(int x, int y)>;

inline PixelColour solid(Argb colour) {
    return [colour](int, int) { return colour; };
}

// The top-left of a target as read back: rows from the top, 0xAARRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Argb> argb;

    Argb at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

inline int channel(Argb colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}
inline int alphaOf(Argb colour) {
    return channel(colour, 24);
}

// Each channel of `actual` within `tolerance` of `expected`.
testing::AssertionResult colourNear(Argb actual, Argb expected, int tolerance = 2);

// Writes a PNG whose pixel (x, y) is colour(x, y).
void writePicture(const std::filesystem::path& file, int width, int height,
                  const PixelColour& colour);

// A small game on the OpenGL canvas of a hidden window of SDL's offscreen driver: 160 x 120
// pixels (grid 10, fine grid 5), in game, showing the room "hall" (room 1). The render device's
// resources are made as the engine makes them, from a data folder holding:
// - the system font: 'A' a solid 4 x 6 box one pixel below the pen, advancing 5, and the blank
//   advancing 5; line height 8, so SystemFontLineHeight is 10;
// - loading.png: 20 x 10 pixels of kLoadingColour.
// A test is skipped when no OpenGL 3.3 context can be had.
class GlSceneTest : public testing::Test {
  protected:
    static constexpr int kGameWidth = 160;
    static constexpr int kGameHeight = 120;
    static constexpr Argb kLoadingColour = 0xFF4080C0;
    static constexpr int kGlyphWidth = 4;
    static constexpr int kGlyphAdvance = 5;
    static constexpr int kGlyphTop = 1;  // below the pen
    static constexpr int kGlyphHeight = 6;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes a picture and adds it to the image store under `key`: its store index
    // (storeImage) or its canvas id (addImage).
    int storeImage(const std::string& key, int width, int height, const PixelColour& colour);
    int addImage(const std::string& key, int width, int height, const PixelColour& colour);

    // Runs `draw` into `target` cleared to `clear` and reads back its top-left.
    Pixels drawInto(int target, Argb clear, const std::function<void()>& draw,
                    int width = kGameWidth, int height = kGameHeight);
    // The scene pass into this frame's scene target (cleared to transparent black).
    Pixels drawScene();
    // The frame's end: the target pairs swap, so this frame's output becomes the previous one.
    void endFrame() { render.frameParity ^= 1; }
    // The final composite into a spare full-size target cleared to `clear`, with the game on
    // `output` of a `monitorWidth` x `monitorHeight` window.
    Pixels compose(const ScreenRect& output, int monitorWidth, int monitorHeight, Argb clear);
    Pixels read(int target, int width = kGameWidth, int height = kGameHeight);

    Canvas& canvas() { return *engine->canvas; }
    Rroom& hall() { return engine->world.rooms[1]; }
    // What the draw functions write to: the engine's canvas and store, and `render`.
    Drawing drawing() { return drawingOf(*engine, render); }

    TempDir dir;
    std::unique_ptr<Engine> engine;
    RenderState render;

  private:
    static inline std::unique_ptr<VideoSubsystem> video_;
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace qm::test

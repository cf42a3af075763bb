/*
 * Draws with the engine's render code on a real OpenGL canvas and hands the pixels to the tests.
 * The video subsystem is shared by the whole suite, while each test gets its own window, context,
 * engine and data folder. Drawing goes through drawInto, which clears a target, runs the draw
 * function, closes the target and reads it back; drawScene and compose choose the target and the
 * function. Test pictures are written as PNG files before the image store takes them in.
 */
#include "gl_scene_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/picture_file.h"
#include "render/compose_frame.h"
#include "render/gl/gl_canvas.h"
#include "render/image_store.h"
#include "render/render_device.h"
#include "render/render_targets.h"
#include "render/scene.h"

namespace qm::test {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;

// Glyph 'A' at (0, 0) of a 4 x 6 white picture; the blank has no picture.
constexpr const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="Box" size="8"/>
  <common lineHeight="8" base="7" scaleW="4" scaleH="6" pages="1"/>
  <pages><page id="0" file="font.png"/></pages>
  <chars count="2">
    <char id="65" x="0" y="0" width="4" height="6" xoffset="0" yoffset="1" xadvance="5" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5" page="0"/>
  </chars>
</font>
)";

}  // namespace

// Compares the four bytes separately, so a small difference in one cannot spill into the next.
// With tolerance 2, 0xFF4082C0 is near 0xFF4080C0 but 0xFF4083C0 is not. The message shows both
// whole colours.
testing::AssertionResult colourNear(Argb actual, Argb expected, int tolerance) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%08X, expected %08X (+-%d)", actual, expected,
                          tolerance);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

void writePicture(const std::filesystem::path& file, int width, int height,
                  const PixelColour& colour) {
    std::vector<Argb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // Rows go from the top and each from the left, so pixel (x, y) ends up at y * width + x, the
    // same order Pixels::at uses.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(colour(x, y));
    }
    // A failed ASSERT leaves only this function; the caller carries on, with the failure recorded.
    ASSERT_TRUE(writePng(file, width, height, pixels)) << videoError();
}

void GlSceneTest::SetUpTestSuite() {
    video_ = std::make_unique<VideoSubsystem>();
}

void GlSceneTest::TearDownTestSuite() {
    video_.reset();
}

void GlSceneTest::SetUp() {
    // Skipping in SetUp keeps the test body from running, but TearDown still runs, so it has to
    // cope with an engine and window that were never made.
    if (!video_->started())
        GTEST_SKIP() << "No SDL video (run with SDL_VIDEODRIVER=offscreen): " << video_->error();
    std::string error;
    window_ = SdlWindow::open(
        {.caption = "gl scene test", .width = kGameWidth, .height = kGameHeight, .hidden = true},
        error);
    if (!window_) GTEST_SKIP() << "No OpenGL window: " << error;
    std::unique_ptr<GlCanvas> gl;
    // Without a context the canvas is not tried, so a single null check below covers both failures
    // and `error` holds the reason.
    if (std::unique_ptr<GlContext> context = window_->createGlContext(error))
        gl = GlCanvas::create(std::move(context), false, error);
    if (!gl) GTEST_SKIP() << "No OpenGL 3.3 context: " << error;

    engine = std::make_unique<Engine>();
    engine->canvas = std::move(gl);
    World& w = engine->world;
    w.globals.GameWidth = kGameWidth;
    w.globals.GameHeight = kGameHeight;
    w.globals.EngineState = EngineState::ingame;
    engine->tick.ScreenState = ScreenState::voll;
    w.globals.currentRoom = 1;
    w.rooms[1].name = "hall";

    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // createRenderResources reads the folder.
    std::ofstream(data / "font.xml", std::ios::binary) << kFontXml;
    writePicture(data / "font.png", kGlyphWidth, kGlyphHeight, solid(kWhite));
    writePicture(data / "loading.png", 20, 10, solid(kLoadingColour));
    // The folder has to be set, and its files written, before the render resources are made from
    // it.
    engine->folders.data = data;
    ASSERT_TRUE(createRenderResources(*engine)) << "the system font did not load";
}

void GlSceneTest::TearDown() {
    engine.reset();  // the canvas and its context go before their window
    window_.reset();
}

int GlSceneTest::storeImage(const std::string& key, int width, int height,
                            const PixelColour& colour) {
    const auto file = dir / (key + ".png");
    writePicture(file, width, height, colour);
    // Store indexes start at 1; a smaller result is a failure, reported under the picture's key
    // but still returned to the caller.
    const int index = AddImage(*engine, key, file);
    EXPECT_GE(index, 1) << key;
    return index;
}

int GlSceneTest::addImage(const std::string& key, int width, int height,
                          const PixelColour& colour) {
    const int index = storeImage(key, width, height, colour);
    // The check keeps a failed index from being used on the records; the caller then gets -1 in
    // place of a canvas id.
    return index >= 1 ? engine->images.records[index].id : -1;
}

Pixels GlSceneTest::read(int target, int width, int height) {
    return {width, height, canvas().readTarget(target, width, height)};
}

Pixels GlSceneTest::drawInto(int target, Argb clear, const std::function<void()>& draw, int width,
                             int height) {
    // The target has to be ended before it is read back.
    canvas().beginTarget(target, clear);
    draw();
    canvas().endTarget();
    return read(target, width, height);
}

Pixels GlSceneTest::drawScene() {
    // The parity picks one of the two scene targets, so after endFrame() the next call draws into
    // the other one and the last picture is kept.
    const int target = thisFrame(engine->targets.SceneTarget, render.frameParity);
    return drawInto(target, 0x00000000, [&] { DrawScene(*engine, drawing()); });
}

Pixels GlSceneTest::compose(const ScreenRect& output, int monitorWidth, int monitorHeight,
                            Argb clear) {
    // This is the engine's own geometry, so the sizes set here stay in force after the call.
    // Client area and monitor get the same size.
    WindowGeometry& g = engine->geometry;
    g.outputRect = output;
    g.clientWidth = g.monitorWidth = monitorWidth;
    g.clientHeight = g.monitorHeight = monitorHeight;
    // The last scratch copy is free between frames.
    return drawInto(
        engine->targets.EffectScratch + 7, clear,
        [&] { ComposeFrame(*engine, canvas(), render, g); }, monitorWidth, monitorHeight);
}

}  // namespace qm::test

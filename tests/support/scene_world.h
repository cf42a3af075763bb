#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/render_state.h"
#include "temp_dir.h"

// Small worlds for drawing tests: a 640 x 480 game in game, the room "hall" (room 1) shown, and
// the draws recorded by the headless canvas.
namespace qm::test {

// A frame showing one image at an offset.
Rframe imageFrame(const std::string& image, int x = 0, int y = 0);

class SceneTest : public testing::Test {
  protected:
    SceneTest();

    // Writes a `width` x `height` PNG and adds it to the image store under `key`: its store
    // index (storeImage) or its canvas id (addImage).
    int storeImage(const std::string& key, int width, int height);
    int addImage(const std::string& key, int width, int height);

    HeadlessCanvas& canvas() { return static_cast<HeadlessCanvas&>(*engine->canvas); }
    Rroom& hall() { return engine->world.rooms[1]; }
    // What the draw functions write to: the engine's canvas and store, and `render`.
    Drawing drawing() { return drawingOf(*engine, render); }

    TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RenderState render;
};

}  // namespace qm::test

/*
 * Sets up an engine that is already in game with room 1 shown, and feeds generated PNG files
 * through AddImage, so drawing tests need no installed game.
 */
#include "scene_world.h"

#include <fstream>

#include "media.h"
#include "render/image_store.h"

namespace qm::test {

Rframe imageFrame(const std::string& image, int x, int y) {
    Rframe frame;
    frame.image1 = image;
    frame.x1 = x;
    frame.y1 = y;
    return frame;
}

SceneTest::SceneTest() {
    World& w = engine->world;
    w.globals.GameWidth = 640;
    w.globals.GameHeight = 480;
    w.globals.EngineState = EngineState::ingame;
    engine->tick.ScreenState = ScreenState::voll;
    w.globals.currentRoom = 1;
    w.rooms[1].name = "hall";
    canvas().recording = true;
}

int SceneTest::storeImage(const std::string& key, int width, int height) {
    const auto file = dir / (key + ".png");
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before AddImage gets its path.
    std::ofstream(file, std::ios::binary) << fixture::encodePng({.width = width, .height = height});
    return AddImage(*engine, key, file);
}

int SceneTest::addImage(const std::string& key, int width, int height) {
    return engine->images.records[storeImage(key, width, height)].id;
}

}  // namespace qm::test

/*
 * Checks when the mouse cursor is drawn, which kind it takes and where its picture and the item in
 * hand land. Each test changes engine state, draws into a canvas that records its calls and
 * compares the recorded quads and textures with worked-out numbers. The fixture starts from a
 * state in which one cursor draw is expected, so a hidden case differs from it by a single
 * setting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/interface_pass.h"
#include "render/mouse_cursor.h"
#include "scene_world.h"

namespace qm {
namespace {

// Cursor kind 2 shows "hand" (a 10 x 20 picture) with its hot spot at (4, 6); the pointer is at
// (100, 80).
class RenderMouseCursor : public test::SceneTest {
  protected:
    void SetUp() override {
        Rmouse& mouse = engine->world.mouse;
        mouse.currentbefehl = 2;
        // The frame is found by kind and animation position, so ani_pos below must name the slot
        // filled here. The image key is the name with "mou_" in front.
        mouse.frame[2][1] = "hand";
        mouse.ani_pos[2] = 1;
        mouse.clickpoint[2] = {4, 6};
        mouse.itempoint[2] = {20, 30};
        hand = addImage("mou_hand", 10, 20);
        engine->interaction.MouseX = 100;
        engine->interaction.MouseY = 80;
    }

    // Clears the recorded calls first, so the result holds one draw only, and returns a copy that
    // a later draw cannot change.
    std::vector<CanvasCall> draws() {
        canvas().calls.clear();
        drawMouseCursor(*engine, drawing());
        return canvas().calls;
    }

    int hand = -1;
};

TEST_F(RenderMouseCursor, AnyPictureIsDrawnAt32By32WithItsHotSpotOnThePointer) {
    const auto calls = draws();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, hand);
    EXPECT_EQ(calls[0].texels, rectQuad(0, 0, 10, 20));
    // Pointer minus hot spot: 100 - 4 = 96 and 80 - 6 = 74. The hot spot is subtracted unscaled
    // although the 10 x 20 picture is stretched.
    EXPECT_EQ(calls[0].dest, rectQuad(96, 74, 32, 32));
    EXPECT_EQ(calls[0].colours, allCorners(0xFFFFFFFF));
}

TEST_F(RenderMouseCursor, HiddenDuringCutscenesTextInputSlidesAndWithTheMouseOff) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> set;
        bool drawn;
    } cases[] = {
        {"cutscene", [](Engine& e) { e.script.cutmode.incutscene = true; }, false},
        {"text input", [](Engine& e) { e.textInput.TextInputActive = true; }, false},
        {"view slide",
         [](Engine& e) {
             e.room.slidePosition = {0, -120};
         },
         false},
        {"mouse off", [](Engine& e) { e.ui.MouseDisabled = true; }, false},
        {"pointer hidden", [](Engine& e) { e.ui.PointerVisible = false; }, false},
        {"mouse off, menu open",
         [](Engine& e) {
             // An open menu brings the cursor back although the mouse is still off.
             e.ui.MouseDisabled = true;
             e.tick.MenuOpen = true;
         },
         true},
    };
    for (const auto& c : cases) {
        c.set(*engine);
        EXPECT_EQ(draws().size(), c.drawn ? 1u : 0u) << c.what;
        // The cases share one engine, so every setting is undone here; one left over could decide
        // the next case.
        engine->script.cutmode.incutscene = false;
        engine->textInput.TextInputActive = false;
        engine->room.slidePosition = {};
        engine->ui = InterfaceState{};
        engine->tick.MenuOpen = false;
    }
}

TEST_F(RenderMouseCursor, KindFollowsTheScreenAndTheTextScene) {
    EXPECT_EQ(cursorKind(*engine), 2);
    engine->tick.ScreenState = ScreenState::fadein;
    EXPECT_EQ(cursorKind(*engine), 10);
    // The screen is still fading in, so kind 1 also shows that the text scene takes precedence
    // over kind 10.
    engine->world.textmode.intextscene = true;
    EXPECT_EQ(cursorKind(*engine), 1);
    // Kind 1 has no picture: nothing is drawn.
    EXPECT_TRUE(draws().empty());
}

TEST_F(RenderMouseCursor, TheItemInHandIsDrawnBesideTheCursorWhileLinking) {
    World& w = engine->world;
    w.items[1].name = "key";
    w.items[1].frame.set(1, 1, RItemFrame{.image1 = "keypic", .image2 = ""});
    const int key = addImage("ite_keypic", 40, 40);
    w.settings.itemAtCursor = true;
    engine->interaction.LinkItem = 1;
    engine->interaction.LinkObject = "key";

    auto calls = draws();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].texture, key);
    // The cursor's top-left plus the item point; 50 x 50 in games wider than 320.
    EXPECT_EQ(calls[1].dest, rectQuad(96 + 20, 74 + 30, 50, 50));

    // The game width changes only the item's size; its corner stays at (116, 104).
    w.globals.GameWidth = 320;
    EXPECT_EQ(draws()[1].dest, rectQuad(116, 104, 25, 25));

    w.settings.itemAtCursor = false;
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(RenderMouseCursor, TheInterfacePassDrawsOnlyInGame) {
    canvas().calls.clear();
    DrawInterface(*engine, drawing());
    EXPECT_EQ(canvas().calls.size(), 1u);
    engine->world.globals.EngineState = EngineState::loading;
    canvas().calls.clear();
    DrawInterface(*engine, drawing());
    EXPECT_TRUE(canvas().calls.empty());
}

}  // namespace
}  // namespace qm

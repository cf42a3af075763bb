/*
 * Draws two single-line texts over the game, the action text and the name at the mouse pointer,
 * both in the same font and in InfoColor. Each function first checks whether its text may show,
 * then measures it to find a position and hands it to DrawTextLine, which takes y before x. The
 * engine is only read.
 */
#include "render/action_text_draw.h"

#include <algorithm>

#include "game/action_text.h"
#include "game/engine.h"
#include "game/interface_layout.h"
#include "render/interface_rooms.h"
#include "render/mouse_cursor.h"
#include "render/render_state.h"
#include "render/text_draw.h"

namespace qm {

namespace {

constexpr int kActionFont = 1;

int lineHeight(const Engine& engine) {
    return engine.world.fonts.get(kActionFont).patheight;
}

}  // namespace

void drawActionText(const Engine& engine, const Drawing& out) {
    const GameSettings& s = engine.world.settings;
    const WorldGlobals& g = engine.world.globals;
    if (!s.gameHasActionText || !s.ActionTextOn || cutsceneHidesInterface(engine) ||
        engine.tick.MenuOpen || engine.tick.MenuRoomOpen)
        return;
    const std::string& text = engine.interaction.ActionText;
    if (text.empty()) return;
    const bool taskbar = taskbarRoomIndex(engine) >= 1;
    int y = 0;
    if (s.taskbarAtTop) {
        y = (taskbar ? s.taskbarHeight + s.taskbarOffset : 0) + s.actionTextOffset;
    } else {
        y = g.GameHeight - lineHeight(engine) - s.actionTextOffset;
        // Adding the offset back makes a positive taskbarOffset move the text down here as it does
        // at the top. With height 80 and offset 10 the text rises by 70.
        if (taskbar) y -= s.taskbarHeight - s.taskbarOffset;
    }
    const int x = g.GameWidth / 2 - textWidth(engine, text, kActionFont) / 2;
    DrawTextLine(engine, out, text, static_cast<int32_t>(s.InfoColor), kActionFont, 0, 255, y, x);
}

void drawNameUnderCursor(const Engine& engine, const Drawing& out) {
    const Interaction& in = engine.interaction;
    // The empty test must precede the look at the first character; only names starting with '1'
    // are shown.
    if (engine.script.cutmode.incutscene || engine.tick.ScreenState != ScreenState::voll ||
        engine.tick.MenuOpen || in.InfoName.empty() || in.InfoName[0] != '1')
        return;
    const std::string name = namePart(in.InfoName);
    const WorldGlobals& g = engine.world.globals;
    const TPoint hotSpot = engine.world.mouse.clickpoint[cursorKind(engine)];
    const int width = textWidth(engine, name, kActionFont);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A
    // 100-pixel name in a 640-pixel game stays within 0 to 540, and one wider than the game starts
    // at 0.
    const int x =
        std::clamp(in.MouseX - hotSpot.x - width / 2, 0, std::max(0, g.GameWidth - width));
    const int y = in.MouseY - hotSpot.y - lineHeight(engine);
    DrawTextLine(engine, out, name, static_cast<int32_t>(engine.world.settings.InfoColor),
                 kActionFont, 0, 255, y, x);
}

}  // namespace qm

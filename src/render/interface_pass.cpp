/*
 * Draws the interface layers over one another in a fixed order while the game is in play, and
 * nothing in other engine states. The local helpers turn engine state into the argument sets that
 * the text drawing functions take, and the engine is only read.
 */
#include "render/interface_pass.h"

#include "game/engine.h"
#include "render/action_text_draw.h"
#include "render/developer_overlays.h"
#include "render/interface_rooms.h"
#include "render/menu_draw.h"
#include "render/mouse_cursor.h"
#include "render/render_state.h"
#include "render/speech_draw.h"
#include "render/text_outputs_draw.h"
#include "render/text_scene_draw.h"

namespace qm {

namespace {

void drawEntryLine(const Engine& engine, const Drawing& out) {
    const TextInput& input = engine.textInput;
    if (!input.TextInputActive) return;
    drawTextEntry(engine, out,
                  {.text = input.shownText,
                   .cursor = input.prefixLength + input.cursor,
                   .x = input.x,
                   .y = input.y,
                   .font = input.font,
                   .colour = input.colour});
}

void drawOffScreenSpeech(const Engine& engine, const Drawing& out) {
    const OffScreenSpeech& speech = engine.offSpeech;
    // Switching texts off hides a line that has a voice; a line without one is still shown, as it
    // could not be followed otherwise.
    if (speech.time < 1 || (!engine.ui.TextEnabled && speech.hasVoice)) return;
    drawOffSpeech(engine, out,
                  {.text = speech.text,
                   .font = speech.font,
                   .colour = speech.colour,
                   .alignment = engine.ui.OffAlign,
                   .fade = speech.fade,
                   .x = speech.x,
                   .y = speech.y,
                   .followRoom = engine.ui.OffPosMode == 1});
}

}  // namespace

// Later calls paint over earlier ones, so moving a line changes what covers what. The mouse cursor
// comes last to stay on top.
void DrawInterface(const Engine& engine, const Drawing& out) {
    if (engine.world.globals.EngineState != EngineState::ingame) return;
    drawTextSceneChoices(engine, out);
    drawInterfaceRooms(engine, out);
    drawScreenTexts(engine, out);
    drawEntryLine(engine, out);
    drawActionText(engine, out);
    drawCharacterSpeech(engine, out, engine.ui.TextEnabled);
    drawOffScreenSpeech(engine, out);
    drawNameUnderCursor(engine, out);
    drawBuiltinMenu(engine, out);
    drawDeveloperOverlays(engine, out);
    drawMouseCursor(engine, out);
}

}  // namespace qm

#include "render/interface_pass.h"

#include "game/engine.h"
#include "render/action_text_draw.h"
#include "render/interface_rooms.h"
#include "render/mouse_cursor.h"
#include "render/render_state.h"
#include "render/speech_draw.h"
#include "render/text_outputs_draw.h"
#include "render/text_scene_draw.h"

namespace qm {

namespace {

void drawTextEntry(const Engine& engine, const Drawing& out) {
    const TextInput& input = engine.textInput;
    if (!input.TextInputActive) return;
    DrawTextEntry(engine, out,
                  {.text = input.shownText,
                   .cursor = input.prefixLength + input.cursor,
                   .x = input.x,
                   .y = input.y,
                   .font = input.font,
                   .colour = input.colour});
}

void drawOffSpeech(const Engine& engine, const Drawing& out) {
    const OffScreenSpeech& speech = engine.offSpeech;
    if (speech.time < 1 || (!engine.ui.TextEnabled && speech.hasVoice)) return;
    DrawOffSpeech(engine, out,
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

void DrawInterface(const Engine& engine, const Drawing& out) {
    if (engine.world.globals.EngineState != EngineState::ingame) return;
    DrawTextSceneChoices(engine, out);
    DrawInterfaceRooms(engine, out);
    DrawScreenTexts(engine, out);
    drawTextEntry(engine, out);
    DrawActionText(engine, out);
    DrawCharacterSpeech(engine, out, engine.ui.TextEnabled);
    drawOffSpeech(engine, out);
    DrawNameUnderCursor(engine, out);
    DrawMouseCursor(engine, out);
}

}  // namespace qm

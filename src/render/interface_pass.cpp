#include "render/interface_pass.h"

#include "game/engine.h"
#include "render/action_text_draw.h"
#include "render/interface_rooms.h"
#include "render/mouse_cursor.h"
#include "render/speech_draw.h"
#include "render/text_outputs_draw.h"
#include "render/text_scene_draw.h"

namespace qm {

namespace {

void drawTextEntry(Engine& engine) {
    const TextInput& input = engine.textInput;
    if (!input.TextInputActive) return;
    DrawTextEntry(engine, {.text = input.shownText,
                           .cursor = input.prefixLength + input.cursor,
                           .x = input.x,
                           .y = input.y,
                           .font = input.font,
                           .colour = input.colour});
}

void drawOffSpeech(Engine& engine) {
    const OffScreenSpeech& speech = engine.offSpeech;
    if (speech.time < 1 || (!engine.ui.TextEnabled && speech.hasVoice)) return;
    DrawOffSpeech(engine, {.text = speech.text,
                           .font = speech.font,
                           .colour = speech.colour,
                           .alignment = engine.ui.OffAlign,
                           .fade = speech.fade,
                           .x = speech.x,
                           .y = speech.y,
                           .followRoom = engine.ui.OffPosMode == 1});
}

}  // namespace

void DrawInterface(Engine& engine) {
    if (engine.world.globals.EngineState != EngineState::ingame) return;
    DrawTextSceneChoices(engine);
    DrawInterfaceRooms(engine);
    DrawScreenTexts(engine);
    drawTextEntry(engine);
    DrawActionText(engine);
    DrawCharacterSpeech(engine, engine.ui.TextEnabled);
    drawOffSpeech(engine);
    DrawNameUnderCursor(engine);
    DrawMouseCursor(engine);
}

}  // namespace qm

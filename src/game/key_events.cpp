#include "game/key_events.h"

#include "game/engine.h"
#include "game/text_entry.h"

namespace qm {

void KeyDown(Engine& engine, int key) {
    // While text is entered the keys edit it and do nothing else.
    if (textEntryKey(engine, key)) return;
    if (key < 0 || key > 255) return;
    KeyEntry& k = engine.input.keys[key];
    if (!k.held) {
        k.down = true;
        k.held = true;
        k.repeat = 10;
    }
}

void KeyUp(Engine& engine, int key) {
    if (key < 0 || key > 255) return;
    engine.input.keys[key].held = false;
}

void KeyPress(Engine& engine, char c) {
    textEntryChar(engine, c);
}

void consoleLine(Engine&, std::string_view) {}

}  // namespace qm

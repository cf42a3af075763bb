/*
 * Records key state from press and release events; numbers outside 0 to 255 are dropped.
 */
#include "input/key_events.h"

#include "game/engine.h"

namespace qm {

void KeyDown(Engine& engine, int key) {
    if (key < 0 || key > 255) return;
    KeyEntry& k = engine.input.keys[key];
    // Auto-repeat presses of a held key change nothing until KeyUp.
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

void KeyPress(Engine&, char) {}

void ConsoleLine(Engine&, std::string_view) {}

}  // namespace qm

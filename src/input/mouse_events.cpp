#include "input/mouse_events.h"

#include "game/engine.h"

namespace qm {

void MouseMove(Engine& engine, int x, int y) {
    engine.interaction.MouseX = x;
    engine.interaction.MouseY = y;
}

void MouseDown(Engine&, MouseButton) {}
void MouseUp(Engine&, MouseButton) {}

void MouseWheel(Engine& engine, bool up) {
    ++(up ? engine.input.wheelUp : engine.input.wheelDown);
}

}  // namespace qm

#pragma once

namespace qm {

struct Engine;

// The `textout` slots bound to the current room, in the room's light, moving with its view.
void DrawRoomTexts(Engine& engine);

// The `textout` slots on the screen itself, faded by their fade alpha.
void DrawScreenTexts(Engine& engine);

}  // namespace qm

#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The `textout` slots bound to the current room, in the room's light, moving with its view.
void drawRoomTexts(const Engine& engine, const Drawing& out);

// The `textout` slots on the screen itself, faded by their fade alpha.
void drawScreenTexts(const Engine& engine, const Drawing& out);

}  // namespace qm

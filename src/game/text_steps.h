#pragma once

namespace qm {

struct Engine;

// Per-tick text work: refreshing text slots and their fades, moving texts.
// Each fills in with the subsystem that owns it; until then it does nothing.
void TextSlotsStep(Engine& engine);
void MovingTextsStep(Engine& engine);

}  // namespace qm

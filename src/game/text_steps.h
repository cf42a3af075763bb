#pragma once

namespace qm {

struct Engine;

// Per-tick text work: refreshing text slots and their fades, moving texts.
void TextSlotsStep(Engine& engine);
void MovingTextsStep(Engine& engine);

}  // namespace qm

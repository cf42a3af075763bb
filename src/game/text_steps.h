#pragma once

namespace qm {

struct Engine;

// Per-tick text work: refreshing text slots and their fades, moving texts.
void textSlotsStep(Engine& engine);
void movingTextsStep(Engine& engine);

}  // namespace qm

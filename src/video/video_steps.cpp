#include "video/video_steps.h"

#include "game/engine.h"

namespace qm {

void videoCountdownStep(Engine&) {}

}  // namespace qm

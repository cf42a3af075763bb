#include "video/video_steps.h"

#include "game/engine.h"

namespace qm {

void VideoCountdownStep(Engine&) {}

}  // namespace qm

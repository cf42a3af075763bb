#include "script/stream_drivers.h"

#include "game/engine.h"

namespace qm {

void RunScriptStreams(Engine&) {}

}  // namespace qm

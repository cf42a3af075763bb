#include "script/fetch_command.h"

#include "game/engine.h"
#include "script/markers.h"

namespace qm {

std::string FetchCommand(Engine&, std::string_view, int) { return std::string(kEndMarker); }

}  // namespace qm

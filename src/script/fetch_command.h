#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;

// The next command text of a stream ("obj", "obo", "ob2", "ob3", "obf" + slot number, "cut",
// "mai"), leading blanks removed, or kEndMarker / kSkipMarker. Conditions are evaluated here;
// a false one skips its block. `slot` names the cutscene stream's script (a slot number of the
// named scripts); the other streams ignore it.
std::string FetchCommand(Engine& engine, std::string_view stream, int slot = 0);

}  // namespace qm

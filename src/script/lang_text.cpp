#include "script/lang_text.h"

#include "game/engine.h"

namespace qm {

std::string LangText(const Engine&, std::string_view text, LangKind) { return std::string(text); }

}  // namespace qm

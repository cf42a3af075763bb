#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// Decodes the character of a UTF-8 text at `pos` and moves past it. A byte that starts no valid
// sequence stands for the character of its own value, so no text is lost.
char32_t nextUtf8Character(std::string_view text, std::size_t& pos);

}  // namespace qm

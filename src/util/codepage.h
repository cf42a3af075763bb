#pragma once

#include <string>
#include <string_view>

namespace qm {

// Files written by the game editor (game files, saves, configuration, stored
// values) are 8-bit text in a code page; inside the engine all text is UTF-8.
inline constexpr std::string_view kDefaultCodepage = "WINDOWS-1252";

// Converts 8-bit text in `codepage` to UTF-8. Bytes the code page does not
// define (0x81 in windows-1252, say) are kept as the Latin-1 character of the
// same value, so no input is ever lost or rejected.
std::string toUtf8(std::string_view bytes, std::string_view codepage = kDefaultCodepage);
// The same, reusing the buffer when the text is plain ASCII.
std::string takeAsUtf8(std::string&& bytes, std::string_view codepage = kDefaultCodepage);

// Converts UTF-8 text to `codepage`; characters the code page lacks become "?".
std::string fromUtf8(std::string_view utf8, std::string_view codepage = kDefaultCodepage);

// True when iconv knows the code page name.
bool codepageSupported(std::string_view codepage);

}  // namespace qm

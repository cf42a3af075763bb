#pragma once

#include <string>
#include <string_view>

namespace qm {

// Drops leading and trailing spaces (only the space character counts); keeps
// at most 9999 characters from the first non-space on.
std::string_view trimBlanksView(std::string_view text);
inline std::string trimBlanks(std::string_view text) {
    return std::string(trimBlanksView(text));
}

// The argument text of a command: what stands between the first "(" and the
// next ")" (or the end), trimmed. Empty when there is no "(".
std::string_view ArgTextView(std::string_view command);
inline std::string ArgText(std::string_view command) {
    return std::string(ArgTextView(command));
}

// Field n (1-based) of a ";"-separated text, trimmed, case kept. ";;" gives an
// empty field, a field past the last one is empty, and a leading ";" does not
// start an empty first field. The view points into `text`.
std::string_view ArgFieldView(std::string_view text, int n);
inline std::string ArgField(std::string_view text, int n) {
    return std::string(ArgFieldView(text, n));
}

}  // namespace qm

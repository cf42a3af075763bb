#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The text input of `entertext`: while active, most script streams and mouse actions wait and
// the keyboard edits the variable.
struct TextInput {
    bool TextInputActive = false;
    int32_t variableRecord = 0;  // value-store record of the edited variable
    std::string variable;        // its name, as written
    std::string templateText;    // the argument with the bracketed variable name
    int32_t prefixLength = 0;    // characters of the template before the first "["
    int32_t x = 0;
    int32_t y = 0;
    int32_t font = 1;
    int32_t maxLength = 20;  // characters
    int32_t colour = 0;
    int32_t cursor = 0;   // characters before the cursor
    std::string oldText;  // the variable's text before input began, restored by Escape
    std::string shownText;
};

}  // namespace qm

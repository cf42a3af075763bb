#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The text input of `entertext`: while active, most script streams and mouse actions wait.
struct TextInput {
    bool TextInputActive = false;
    int32_t cursor = 0;
    std::string variable;
    std::string oldText;
};

}  // namespace qm

#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;

// One command text as the interpreter hands it to a handler.
struct Command {
    std::string_view text;     // as written
    const std::string& lower;  // lower-cased, for recognising names and keywords
    std::string_view args;     // ArgText of the text as written (case kept), a view into text
};

using CommandHandler = void (*)(Engine&, const Command&);

}  // namespace qm

#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;

// One command text as the interpreter hands it to a handler.
struct Command {
    std::string_view text;  // as written
    std::string lower;      // lower-cased, for recognising names and keywords
    std::string args;       // ArgText of the text as written (case kept)
};

using CommandHandler = void (*)(Engine&, const Command&);

}  // namespace qm

#include "script/expand.h"

#include "game/engine.h"
#include "script/builtin_names.h"
#include "script/value_store.h"
#include "util/real_format.h"
#include "util/text.h"

namespace qm {

namespace {

// The value of one complete bracket name. `simple` is the inner-level form: fewer built-in
// names and no "0" for an empty value.
std::string nameValue(Engine& engine, std::string name, bool hasInner, bool realmode, bool simple) {
    name = lowerAscii(name);
    if (hasInner) name = ExpandSimple(engine, name);

    if (auto value = builtinValue(engine, name, simple)) {
        if (simple || !value->empty()) return *value;
        if (name == "empty" || name == "actiontext" || name == "currentroom") return {};
        return "0";
    }
    const Rgameint* variable = findVariable(engine, name);
    if (variable && variable->isstring) return variable->text;
    if (variable)
        return realmode ? formatReal(variable->kommawert) : std::to_string(variable->wert);
    return simple ? std::string() : std::string("0");
}

std::string expandText(Engine& engine, std::string_view text, bool realmode, bool simple) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            result += text[i++];
            continue;
        }
        // Collect the name up to the matching "]"; in the full form a "[" opens one inner
        // level whose "]" stays part of the name.
        std::string name;
        bool inner = false;
        bool hasInner = false;
        bool closed = false;
        for (++i; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ']' && !inner) {
                closed = true;
                ++i;
                break;
            }
            if (!simple && c == '[') inner = hasInner = true;
            if (c == ']') inner = false;
            name += c;
        }
        if (!closed) break;  // an unclosed "[" drops what it collected
        result += nameValue(engine, std::move(name), hasInner, realmode, simple);
    }
    if (realmode && !text.empty() && text.front() == '[' && !result.empty() &&
        result.front() == '-')
        result.front() = '~';
    return result;
}

}  // namespace

std::string Expand(Engine& engine, std::string_view text, bool realmode) {
    if (text.find('[') == std::string_view::npos) return std::string(text);
    return expandText(engine, text, realmode, false);
}

std::string ExpandSimple(Engine& engine, std::string_view text) {
    if (text.find('[') == std::string_view::npos) return std::string(text);
    return expandText(engine, text, false, true);
}

}  // namespace qm

// Conditions on number, string and boolean variables.

#include <array>
#include <charconv>

#include "game/engine.h"
#include "script/conditions_internal.h"
#include "script/expand.h"
#include "script/value_store.h"
#include "util/text.h"

namespace qm::conditions {

namespace {

// These names have to match whole, while the prefixes below cover names with an argument: "charx"
// is found here, "charx:bob" by "charx:".
constexpr std::array<std::string_view, 14> kNumberNames = {
    "mousex", "mousey", "day",   "year",  "charx",  "chary",  "hour",
    "second", "minute", "roomx", "roomy", "roompx", "roompy", "charzoom",
};
constexpr std::array<std::string_view, 10> kNumberPrefixes = {
    "charx:",    "chary:",    "objx:",     "objy:",     "gamepadx:",
    "gamepady:", "gamepadu:", "gamepadr:", "gamepadz:", "charzoom:",
};

bool isBuiltinNumber(std::string_view name) {
    for (std::string_view n : kNumberNames) {
        if (name == n) return true;
    }
    for (std::string_view p : kNumberPrefixes) {
        if (name.starts_with(p)) return true;
    }
    return false;
}

// A built-in number; reals (a zoom) keep their fraction. Anything unreadable counts as 0.
double builtinNumber(Engine& engine, std::string_view name) {
    // A built-in name with an empty value arrives as "0", because Expand puts that in its place.
    std::string text = builtinValue(engine, name);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? value : 0.0;
}

// A number variable's integer value; a missing one counts as 0 and is reported once.
double variableNumber(Engine& engine, const std::string& name) {
    if (const Rgameint* v = findNumberVariable(engine, name)) return v->wert;
    // insert reports true just the first time a name is added, which limits the warning to one per
    // name.
    if (engine.script.WarnedNames.insert(name).second) {
        engine.console.add("Warning : Variable " + name +
                           " was used with if_num before being set with setnum!");
    }
    return 0.0;
}

}  // namespace

// Two built-in names are read through Expand; any other first field names a variable. It is
// expanded first, so "[which]" tests the variable whose name is the value of which. A missing
// variable leaves the value empty, which equals an empty second field.
bool testString(ConditionArgs& args) {
    std::string first = args.field(1);
    std::string_view bare = withoutBrackets(first);
    std::string value;
    if (bare == "currentroom" || bare == "month") {
        value = builtinValue(args.engine, bare);
    } else if (const Rgameint* v = findVariable(args.engine, args.expanded(1))) {
        value = lowerAscii(v->text);
    }
    return value == args.expanded(2);
}

// With gold at 7, "if_num(gold,>5)" reads 7, then a comparison of '>' and 5, and holds. The second
// field is passed on unexpanded because Evaluate expands it itself, in real mode. The variable is
// read first, so a missing one is reported even if the comparison turns out unreadable.
bool testNum(ConditionArgs& args) {
    std::string first = args.field(1);
    std::string_view bare = withoutBrackets(first);
    double value = isBuiltinNumber(bare) ? builtinNumber(args.engine, bare)
                                         : variableNumber(args.engine, args.expanded(1));
    std::optional<Comparison> comparison = readComparison(args.engine, args.field(2));
    return comparison && comparison->holds(value);
}

// A wanted word other than "true", "1", "false" or "0" is false for either state, and so is a null
// result of the lookup.
bool testBool(ConditionArgs& args) {
    const RGamebool* b = findOrCreateBool(args.engine, args.expanded(1));
    if (!b) return false;
    std::string wanted = args.expanded(2);
    return b->checked ? (wanted == "true" || wanted == "1") : (wanted == "false" || wanted == "0");
}

}  // namespace qm::conditions

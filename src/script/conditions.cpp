/*
 * Turns a condition text into true, false or no result. evaluateCondition lower-cases the text,
 * rewrites a leading "ifnot" to "if", and runs the test of the first table row whose name starts
 * the text. The test reads its arguments through ConditionArgs and uses the helpers here to read
 * comparisons and to search characters and rooms. The negation is applied to the test's answer,
 * and SkippingSingle is looked at last, so a test still runs while its statement is being skipped.
 */
#include "script/conditions.h"

#include <charconv>
#include <cstdint>

#include "game/engine.h"
#include "script/conditions_internal.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm {

namespace conditions {

// Lower-cases after expanding because the value of a bracket name can bring capitals back into
// text that was already lower-case.
std::string ConditionArgs::expanded(int n) const {
    return lowerAscii(Expand(engine, field(n)));
}

std::string ConditionArgs::expandedText() const {
    return lowerAscii(Expand(engine, text));
}

// Evaluate yields a whole number with an optional prefix: "<2+3" comes back as "<5" and gives op
// '<' with n 5. Without a prefix op stays '='. An empty field evaluates to "0", so it compares
// with 0.
std::optional<Comparison> readComparison(Engine& engine, std::string_view field) {
    std::optional<std::string> value = Evaluate(engine, field);
    if (!value) return std::nullopt;
    Comparison comparison;
    std::string_view number = *value;
    if (!number.empty() && (number.front() == '<' || number.front() == '>')) {
        comparison.op = number.front();
        number.remove_prefix(1);
    }
    int64_t n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    comparison.n = static_cast<double>(n);
    return comparison;
}

// The result is a view into the caller's string, which has to outlive it.
std::string_view withoutBrackets(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

std::string builtinValue(Engine& engine, std::string_view name) {
    return lowerAscii(Expand(engine, "[" + std::string(name) + "]"));
}

int activeCharacter(const World& world, std::string_view instance) {
    // The first character of that name decides; one beyond the active range counts as none.
    int i = findCharacter(world, instance);
    return i >= 1 && i <= kMaxActiveCharacters ? i : -1;
}

bool anyRoomObject(const World& world, std::string_view instance, const Comparison& comparison,
                   double (*valueOf)(const Rroomobj&)) {
    for (const auto& [r, room] : world.rooms.records()) {
        const int o = findRoomObject(room, instance);
        if (o >= 1 && comparison.holds(valueOf(room.objekt.get(o)))) return true;
    }
    return false;
}

}  // namespace conditions

namespace {

using conditions::ConditionArgs;

// No name here is a prefix of another, so the order is free now; a longer name such as "if_objx"
// would have to stand above "if_obj" to be reached.
struct ConditionRow {
    std::string_view name;
    bool (*test)(ConditionArgs&);
};

// Recognised by prefix in this order.
constexpr ConditionRow kConditions[] = {
    {"if_paddown", conditions::testPadDown},
    {"if_padpressed", conditions::testPadPressed},
    {"if_room", conditions::testRoom},
    {"if_touch", conditions::testTouch},
    {"if_ischar", conditions::testIsChar},
    {"if_mousewheel", conditions::testMouseWheel},
    {"if_keypressed", conditions::testKeyPressed},
    {"if_keydown", conditions::testKeyDown},
    {"if_hasitem", conditions::testHasItem},
    {"if_yobj", conditions::testYObj},
    {"if_xobj", conditions::testXObj},
    {"if_string", conditions::testString},
    {"if_num", conditions::testNum},
    {"if_charin", conditions::testCharIn},
    {"if_focus", conditions::testFocus},
    {"if_textscene", conditions::testTextScene},
    {"if_givelink", conditions::testGiveLink},
    {"if_link", conditions::testLink},
    {"if_bool", conditions::testBool},
    {"if_obj", conditions::testObj},
    {"if_item", conditions::testItem},
    {"if_command", conditions::testCommand},
};

}  // namespace

std::optional<bool> evaluateCondition(Engine& engine, std::string_view text) {
    std::string lower = lowerAscii(text);
    bool negate = false;
    if (lower.starts_with("ifnot")) {
        lower = "if" + lower.substr(5);
        negate = true;
    }

    std::optional<bool> result;
    for (const ConditionRow& row : kConditions) {
        if (!lower.starts_with(row.name)) continue;
        // ConditionArgs holds a view of this string, so it has to live until the test returns.
        std::string argText = ArgText(lower);
        ConditionArgs args{engine, argText};
        // Tests also answer false for arguments they cannot use, so "ifnot" turns those into true.
        result = row.test(args) != negate;
        break;
    }

    // The statement after a false condition is being skipped: a condition or timer in it is
    // false, so that it consumes its own block in turn.
    if (engine.script.SkippingSingle && (lower.starts_with("if") || lower.starts_with("timer"))) {
        // Decided after the negation, so a skipped "ifnot" is false as well.
        return false;
    }
    return result;
}

}  // namespace qm

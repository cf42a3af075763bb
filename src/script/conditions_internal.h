#pragma once

// Shared by the condition tests: how a test reads its arguments, comparison fields, and the
// element searches several tests use.

#include <optional>
#include <string>
#include <string_view>

#include "util/args.h"

namespace qm {

struct Engine;
struct Rroomobj;
struct World;

namespace conditions {

// The argument text of a condition, lower-cased, and the ways a test reads it.
struct ConditionArgs {
    Engine& engine;
    std::string_view text;

    std::string field(int n) const { return ArgField(text, n); }
    // Field n with its bracket names expanded, lower-cased.
    std::string expanded(int n) const;
    // The whole argument text expanded, lower-cased.
    std::string expandedText() const;
};

// A comparison field after Evaluate: "<n", ">n" or "n".
struct Comparison {
    char op = '=';
    double n = 0.0;

    bool holds(double value) const {
        return op == '<' ? value < n : op == '>' ? value > n : value == n;
    }
};

// Evaluates a comparison field; no result when the expression cannot be evaluated.
std::optional<Comparison> readComparison(Engine& engine, std::string_view field);

// The name without one pair of surrounding brackets ("[mousex]" gives "mousex").
std::string_view withoutBrackets(std::string_view name);

// The value of a built-in bracket name, as Expand gives it, lower-cased.
std::string builtinValue(Engine& engine, std::string_view name);

// Index of the character named `instance` when it is among the first 127; -1 otherwise.
int activeCharacter(const World& world, std::string_view instance);

// Whether some room's first object named `instance` satisfies `comparison` with the value
// `valueOf` reads from it. Rooms are searched in order.
bool anyRoomObject(const World& world, std::string_view instance, const Comparison& comparison,
                   double (*valueOf)(const Rroomobj&));

// The tests, one per condition name; each gets the lower-cased argument text.
bool testPadDown(ConditionArgs& args);
bool testPadPressed(ConditionArgs& args);
bool testRoom(ConditionArgs& args);
bool testTouch(ConditionArgs& args);
bool testIsChar(ConditionArgs& args);
bool testMouseWheel(ConditionArgs& args);
bool testKeyPressed(ConditionArgs& args);
bool testKeyDown(ConditionArgs& args);
bool testHasItem(ConditionArgs& args);
bool testYObj(ConditionArgs& args);
bool testXObj(ConditionArgs& args);
bool testString(ConditionArgs& args);
bool testNum(ConditionArgs& args);
bool testCharIn(ConditionArgs& args);
bool testFocus(ConditionArgs& args);
bool testTextScene(ConditionArgs& args);
bool testGiveLink(ConditionArgs& args);
bool testLink(ConditionArgs& args);
bool testBool(ConditionArgs& args);
bool testObj(ConditionArgs& args);
bool testItem(ConditionArgs& args);
bool testCommand(ConditionArgs& args);

}  // namespace conditions
}  // namespace qm

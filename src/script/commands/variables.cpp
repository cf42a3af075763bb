/*
 * Sets script variables from command arguments: strings, numbers and booleans. A number lives in
 * two fields, the whole value in wert and the value with its fraction in kommawert, and commands
 * that change a number update both. Relative expressions work through CurrentReal, which has to be
 * set before each evaluation. The names mousex and mousey are special in setnum and move the
 * pointer instead.
 */
#include "script/commands/variables.h"

#include <cmath>
#include <random>

#include "game/engine.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "script/value_store.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lang_text.h"

namespace qm::commands {

namespace {

// A variable name field: expanded, then lower-cased.
std::string nameField(Engine& engine, const Command& command, int field) {
    std::string name = Expand(engine, ArgFieldView(command.args, field));
    for (char& c : name)
        c = lowerAscii(c);
    return name;
}

// setnum(mousex; n) and setnum(mousey; n): moves the pointer so that the game's mouse
// coordinate on that axis becomes n. Relative values refer to the pointer's screen coordinate.
void movePointer(Engine& engine, bool horizontal, std::string_view expression) {
    Desktop& desktop = *engine.desktop;
    engine.script.CurrentReal = horizontal ? desktop.pointerX() : desktop.pointerY();
    std::optional<int> n = evaluateNumber(engine, expression);
    // The pointer is left alone when the expression is no number or the game window isn't active.
    if (!n || !desktop.windowActive()) return;
    const ScreenRect& out = engine.geometry.outputRect;
    const WorldGlobals& g = engine.world.globals;
    if (horizontal) {
        if (g.GameWidth <= 0) return;
        // Scales from game to output coordinates: with a game width of 320 and an output from 100
        // to 740, n = 160 gives 160 * 640 / 320 + 100 = 420, to which the window's client origin
        // is added. The check above prevents a division by zero, and the other axis keeps its
        // present position.
        double x = double(*n) * (out.right - out.left) / g.GameWidth + out.left;
        desktop.warpPointer(desktop.clientOriginX() + int(roundHalfEven(x)), desktop.pointerY());
    } else {
        if (g.GameHeight <= 0) return;
        double y = double(*n) * (out.bottom - out.top) / g.GameHeight + out.top;
        desktop.warpPointer(desktop.pointerX(), desktop.clientOriginY() + int(roundHalfEven(y)));
    }
}

}  // namespace

void setstring(Engine& engine, const Command& command) {
    Rgameint* v = findOrCreateVariable(engine, nameField(engine, command, 1));
    if (!v) return;
    // The text is looked up for the language first and expanded afterwards, so placeholders inside
    // a translated text are filled in too.
    v->text =
        Expand(engine, LangText(engine.world, ArgFieldView(command.args, 2), LangKind::Setstring));
    v->isstring = true;
}

void randomnum(Engine& engine, const Command& command) {
    Rgameint* v = findOrCreateNumberVariable(engine, nameField(engine, command, 1));
    if (!v) return;
    engine.script.CurrentReal = 0;
    std::optional<int> max = evaluateNumber(engine, ArgFieldView(command.args, 2));
    // There is no number from 1 to a maximum below 1: the variable stays as it is.
    if (!max || *max < 1) return;
    // Both ends are included: a maximum of 6 gives 1 to 6.
    v->wert = std::uniform_int_distribution<int>(1, *max)(engine.random);
    v->kommawert = v->wert;
    v->isstring = false;
}

void sqrt(Engine& engine, const Command& command) {
    Rgameint* v = findVariable(engine, nameField(engine, command, 1));
    // Strings, unknown names and negative numbers have no square root here.
    if (!v || v->isstring || v->kommawert < 0) return;
    // The root is taken of the fractional value, and the whole value is rounded from it: 10 gives
    // 3.162 in kommawert and 3 in wert. The `std::` is needed, since plain `sqrt` would find this
    // command.
    v->kommawert = std::sqrt(v->kommawert);
    v->wert = static_cast<int32_t>(roundHalfEven(v->kommawert));
}

void setnum(Engine& engine, const Command& command) {
    std::string name = nameField(engine, command, 1);
    const std::string_view expression = ArgFieldView(command.args, 2);
    using namespace std::string_view_literals;
    // Checked before the lookup, so that setting the pointer doesn't create a variable of that
    // name.
    if (name == "mousex"sv || name == "mousey"sv) {
        movePointer(engine, name == "mousex"sv, expression);
        return;
    }
    Rgameint* v = findOrCreateNumberVariable(engine, name);
    if (!v) return;
    // Relative input counts from the fractional value, so with 2.5 stored, "+1" leads to 3.5.
    engine.script.CurrentReal = v->kommawert;
    std::optional<int> n = evaluateNumber(engine, expression);
    if (!n) return;
    v->wert = *n;
    // ExprReal keeps the fraction that the int result can't hold, and must be read before anything
    // else is evaluated.
    v->kommawert = engine.script.ExprReal;
    v->isstring = false;
}

void setbool(Engine& engine, const Command& command) {
    RGamebool* b = findOrCreateBool(engine, nameField(engine, command, 1));
    if (!b) return;
    std::string value = lowerAscii(ArgFieldView(command.args, 2));
    // Any value other than "true" or "1" stores false, an empty field included. The value is
    // compared as written, without expansion.
    b->checked = value == "true" || value == "1";
}

}  // namespace qm::commands

/*
 * Carries out the commands for text objects, colours, fonts, text input, focus, mouse, taskbar and
 * menu. Handlers take numbered fields from the command through the small helpers at the top and
 * write the results into the engine's text, world, interface and interaction state. Where a number
 * may be relative, the present value is put into CurrentReal before the evaluation, which starts
 * from it. movetext and entertext also look at whether a cutscene skip is running, because a skip
 * must not stop for a wait or for typing.
 */
#include "script/commands/interface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chars/character_basics.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "game/key_events.h"
#include "game/object_moves.h"
#include "platform/key_codes.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "script/value_store.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lang_text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

std::string field(const Command& command, int n) {
    return ArgField(command.args, n);
}

// For fixed keywords: brackets are not expanded, unlike in nameField.
std::string lowerField(const Command& command, int n) {
    return lowerAscii(ArgField(command.args, n));
}

// Expanded first and lower-cased after, so letters that come from a variable's value are lowered
// too.
std::string nameField(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, field(command, n)));
}

// An empty field and "-1" both mean "leave as it is", so a plain -1 cannot be given as a position.
bool keeps(std::string_view value) {
    return value.empty() || value == "-1";
}

// Fonts count from 1; 0 is not a font.
bool fontExists(const Engine& engine, int font) {
    return font >= 1 && font <= engine.world.fonts.extent();
}

// The low byte of an evaluated colour channel; 0 when it is no number.
int32_t channel(Engine& engine, std::string_view text) {
    // 300 gives 44 and -1 gives 255.
    return evaluateNumber(engine, text).value_or(0) & 0xFF;
}

// r + 256 g + 65536 b from fields first .. first + 2.
int32_t colourOf(Engine& engine, const Command& command, int first) {
    // Red sits in the lowest byte: 255, 128, 0 gives 255 + 32768 = 33023.
    return channel(engine, field(command, first)) +
           256 * channel(engine, field(command, first + 1)) +
           65536 * channel(engine, field(command, first + 2));
}

int32_t colourWithCurrentZero(Engine& engine, const Command& command) {
    engine.script.CurrentReal = 0;
    return colourOf(engine, command, 1);
}

// Right-click style words: "cla", "int" and "not".
bool intelligentStyle(const Rmouse& m) {
    return m.intelligent;
}
bool nothingStyle(const Rmouse& m) {
    return m.donothing;
}
bool rightClickCycles(const Rmouse& m) {
    return m.rightclick == 1;
}

// A slot counts as defined once its frame 1 has a name.
bool slotDefined(const Rmouse& m, int slot) {
    return !m.frame[slot][1].empty();
}

// The action name of cursor slot `slot`; empty for the command numbers 1 and 2 (no action).
std::string slotActionName(const World& world, int slot) {
    const int number = world.mouse.commands[slot];
    // Action commands begin at number 3, which is entry 1 of the list; number 5 is entry 3. The
    // second test keeps the index inside the list.
    if (number < 3 || number - 2 > kMaxActionCommands) return {};
    return world.actionCommands[number - 2].name;
}

// Also takes back an earlier hide: goesdown is cleared and the fade values begin again from 0.
void showText(RTextline& t) {
    t.zeigen = true;
    t.goesdown = false;
    t.fadetime = 0;
    t.fadebyte = 0;
}

}  // namespace

// Text objects.

void textout(Engine& engine, const Command& command) {
    RTextline& t = TextSlot(engine.texts, nameField(engine, command, 1));
    // "-1" keeps the text; an empty field clears it, which hides the text.
    const std::string text = field(command, 2);
    if (text != "-1") {
        // Both forms are kept: realtext still holds the brackets, showntext the text with their
        // values filled in.
        t.realtext = LangText(engine.world, text, LangKind::Textout);
        t.showntext = Expand(engine, t.realtext);
    }
    // A leading operator moves relative to the current position.
    const std::string x = field(command, 3);
    if (!keeps(x)) {
        // With the text at 50, "+10" gives 60 and a plain "10" gives 10.
        engine.script.CurrentReal = t.pos.x;
        if (const auto v = evaluateNumber(engine, x)) {
            t.pos.x = static_cast<float>(*v);
            // The target moves along with the position, so the text stays where it was put and
            // does not head for an older target.
            t.sollpos.x = *v;
        }
    }
    const std::string y = field(command, 4);
    if (!keeps(y)) {
        engine.script.CurrentReal = t.pos.y;
        if (const auto v = evaluateNumber(engine, y)) {
            t.pos.y = static_cast<float>(*v);
            t.sollpos.y = *v;
        }
    }
    const std::string font = field(command, 5);
    // "0" keeps the font too, as no font has that number.
    if (!keeps(font) && font != "0") {
        if (const auto v = evaluateNumber(engine, font)) t.fontnum = *v;
    }
    // Runs even when the field was left out, so a text whose font does not exist falls back to
    // font 1.
    if (!fontExists(engine, t.fontnum)) t.fontnum = 1;
    if (!keeps(field(command, 6))) t.farbe = colourOf(engine, command, 6);

    if (t.realtext.empty()) {
        // A text already on show skips showText, so changing its words does not restart its fade.
        t.zeigen = false;
    } else if (!t.zeigen) {
        showText(t);
    }
}

void textalign(Engine& engine, const Command& command) {
    RTextline& t = TextSlot(engine.texts, nameField(engine, command, 1));
    const std::string align = nameField(engine, command, 2);
    // Every other word, an empty one included, gives 0.
    t.align = align == "center" ? 1 : align == "right" ? 2 : 0;
}

void bindtext(Engine& engine, const Command& command) {
    RTextline& t = TextSlot(engine.texts, nameField(engine, command, 1));
    const std::string target = nameField(engine, command, 2);
    t.bindtext.clear();
    if (target == "menu") {
        t.binded = 2;
    } else if (target == "any") {
        t.binded = 3;
    } else if (target == "taskbar") {
        t.binded = 4;
    } else {
        // Any word without a special meaning is taken as a name and stored without a check that it
        // exists.
        t.binded = 1;
        t.bindtext = target;
    }
}

void texthide(Engine& engine, const Command& command) {
    // Only the flag is set; the words stay in the slot, so showalltext can bring them back.
    TextSlot(engine.texts, nameField(engine, command, 1)).goesdown = true;
}

void hidealltext(Engine& engine, const Command&) {
    for (RTextline& t : engine.texts)
        t.goesdown = true;
}

void showalltext(Engine& engine, const Command&) {
    for (RTextline& t : engine.texts) {
        // Texts without words are left out, as textout hides those.
        if (!t.realtext.empty()) showText(t);
    }
}

void movetext(Engine& engine, const Command& command) {
    RTextline& t = TextSlot(engine.texts, nameField(engine, command, 1));
    // Relative moves count from the target, not from where the text is now: two "+10" commands in
    // a row add up to 20 even while the first move is still running.
    engine.script.CurrentReal = t.sollpos.x;
    if (const auto x = evaluateNumber(engine, field(command, 2))) t.sollpos.x = *x;
    engine.script.CurrentReal = t.sollpos.y;
    if (const auto y = evaluateNumber(engine, field(command, 3))) t.sollpos.y = *y;

    const bool skip = skipInProgress(engine);
    const MovePlan plan =
        planMove(t.pos, t.sollpos, lowerAscii(Expand(engine, field(command, 4))), skip);
    t.movetime = plan.movetime;
    t.movespeed = plan.movespeed;
    t.speedxy = plan.speedxy;
    // During a skip the stream goes on without waiting for the move.
    if (lowerField(command, 5) == "wait" && !skip) setWaitOfRunningStream(engine, plan.ticks);
}

// Names under the mouse and colours.

void showinfo(Engine& engine, const Command& command) {
    const std::string flag = lowerField(command, 2);
    const std::string name =
        Expand(engine, LangText(engine.world, field(command, 1), LangKind::ShowInfo));
    // The first character is the flag and the name follows it: "1Door" or "0Door". Code that reads
    // InfoName has to split it there.
    engine.interaction.InfoName = (flag == "true" || flag == "1" ? "1" : "0") + name;
}

void infotextcolor(Engine& engine, const Command& command) {
    engine.world.settings.InfoColor = static_cast<uint32_t>(colourWithCurrentZero(engine, command));
}

void offtextcolor(Engine& engine, const Command& command) {
    engine.world.settings.OffColor = static_cast<uint32_t>(colourWithCurrentZero(engine, command));
}

void setfont(Engine& engine, const Command& command) {
    const auto n = parseWholeNumber(field(command, 1));
    if (!n || !fontExists(engine, *n)) return;
    const std::string who = nameField(engine, command, 2);
    // Without a character's name, or when the name gives no slot from 1 up, the default font is
    // set instead.
    const int c = who.empty() ? -1 : activeCharacterSlot(engine.world, who);
    if (c >= 1)
        engine.world.chars[c].usefont = *n;
    else
        engine.ui.DefaultFont = *n;
}

void textspeed(Engine& engine, const Command& command) {
    const std::string speed = lowerAscii(Expand(engine, command.args));
    // A smaller number is faster; any word other than fast or slow gives the middle value 3.
    engine.ui.TextSpeed = speed == "fast" ? 2 : speed == "slow" ? 4 : 3;
}

void textenabled(Engine& engine, const Command& command) {
    engine.ui.TextEnabled = lowerAscii(command.args) == "true";
}

void offalign(Engine& engine, const Command& command) {
    const std::string align = lowerField(command, 1);
    // An unknown alignment falls back to center, while an unknown mode below leaves the position
    // mode as it was.
    engine.ui.OffAlign = align == "left" || align == "right" ? align : "center";
    const std::string mode = lowerField(command, 2);
    if (mode.starts_with("abs")) engine.ui.OffPosMode = 0;
    if (mode.starts_with("rel")) engine.ui.OffPosMode = 1;
}

// Text input.

void entertext(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    TextInput& in = engine.textInput;
    std::string templ = field(command, 1);
    // A bare variable name becomes a template of its own: hero turns into [hero]. With "Name:
    // [hero]" the variable is hero and the prefix is 6 characters long. Without a closing bracket
    // the name runs to the end of the template.
    if (templ.find('[') == std::string::npos) templ = "[" + templ + "]";
    const std::size_t open = templ.find('[');
    const std::size_t close = templ.find(']', open);
    const std::string name =
        templ.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);

    // The store keeps names in lower case: [Name] in the template reads the same variable.
    const std::string key = lowerAscii(name);
    int record = findGameInt(engine.world, key);
    if (record < 1) {
        // When the variable cannot be created, the command ends before any input state has
        // changed.
        if (!findOrCreateVariable(engine, key)) return;
        record = findGameInt(engine.world, key);
        in.oldText.clear();
    } else {
        // Saved before the variable is emptied below; after that the old content is found only
        // here.
        in.oldText = engine.world.gameints.get(record).text;
    }
    Rgameint& v = engine.world.gameints[record];
    v.isstring = true;
    v.text.clear();

    in.variableRecord = record;
    in.variable = name;
    in.templateText = templ;
    // In characters, as the cursor counts (UTF-8 continuation bytes do not count).
    in.prefixLength = static_cast<int32_t>(
        std::count_if(templ.begin(), templ.begin() + static_cast<std::ptrdiff_t>(open),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));

    const WorldGlobals& g = engine.world.globals;
    // "-1" keeps the value of the previous input, an empty field takes the fallback, and a field
    // that is no number changes nothing.
    auto setting = [&](int n, int32_t& target, int32_t fallback) {
        const std::string value = field(command, n);
        if (value == "-1") return;
        if (value.empty()) {
            target = fallback;
        } else if (const auto number = evaluateNumber(engine, value)) {
            target = *number;
        }
    };
    setting(2, in.x, g.GameWidth / 2 - 100);
    setting(3, in.y, g.GameHeight / 2 - 100);
    setting(4, in.font, engine.ui.DefaultFont);
    setting(5, in.maxLength, 20);
    in.colour = field(command, 6).empty() ? static_cast<int32_t>(engine.world.settings.OffColor)
                                          : colourOf(engine, command, 6);
    // Expanded only after the variable was emptied, so its old content does not show in the field.
    in.shownText = Expand(engine, templ);
    in.TextInputActive = true;
    in.cursor = 0;
}

// Focus and interface switches.

void setfocus(Engine& engine, const Command& command) {
    const std::string name = nameField(engine, command, 1);
    // Besides characters, two words are accepted: none, and last for the focus before this one.
    // Any other name leaves the focus alone.
    const bool known = name == "none" || name == "last" || findCharacter(engine.world, name) >= 1;
    if (!known) return;
    WorldGlobals& g = engine.world.globals;
    // Held back because the next line overwrites it. With focus A and previous B, "last" gives
    // focus B and previous A, so repeating it switches between the two.
    const std::string before = g.focusCharacter;
    g.focusCharacter = name == "last" ? g.previousFocus : name;
    g.previousFocus = before;
    // Both are reset even when the focus stays on the same character.
    engine.script.ProbeText.clear();
    engine.interaction.PendingTarget = {-1, 0};
}

void enablemouse(Engine& engine, const Command& command) {
    const bool on = lowerAscii(command.args) == "true";
    // Sets the pointer too, so a showmouse meant to differ has to come after this command.
    engine.ui.MouseDisabled = !on;
    engine.ui.PointerVisible = on;
}

void showmouse(Engine& engine, const Command& command) {
    engine.ui.PointerVisible = lowerAscii(command.args) == "true";
}

void enablemenu(Engine& engine, const Command& command) {
    // Only "false" switches the menu off; enablemouse, by contrast, takes anything but "true" as
    // off.
    engine.ui.MenuEnabled = lowerAscii(command.args) != "false";
}

void rightclickstyle(Engine& engine, const Command& command) {
    Rmouse& m = engine.world.mouse;
    // Three letters decide, so "classic" and "cla" are the same. An unknown word keeps the style,
    // but the right-click mode below is still worked out again.
    const std::string style = lowerAscii(command.args).substr(0, 3);
    if (style == "cla") {
        m.intelligent = m.donothing = false;
    } else if (style == "int") {
        m.intelligent = true;
        m.donothing = false;
    } else if (style == "not") {
        m.donothing = true;
        m.intelligent = false;
    }
    m.rightclick = 2;
    // Right click cycles (1) only when the verb coin is off and at least one of the slots 2 to 9
    // is defined.
    if (!engine.world.settings.verbCoinOn) {
        for (int slot = 2; slot <= 9; ++slot) {
            if (slotDefined(m, slot)) m.rightclick = 1;
        }
    }
    // Must come last, since it overrides the result of the slot search.
    if (m.donothing) m.rightclick = 2;
}

void instmouse(Engine& engine, const Command& command) {
    Rmouse& m = engine.world.mouse;
    const auto n = evaluateNumber(engine, command.args);
    if (!n || *n < 1 || *n > 8) return;
    if (!intelligentStyle(m) && !nothingStyle(m)) return;
    // The intelligent style also needs a right click that cycles; the "not" style works without
    // it.
    if (!rightClickCycles(m) && !nothingStyle(m)) return;
    m.instmouse = *n;
    Interaction& ia = engine.interaction;
    // Numbers 1 to 8 stand for cursor slots 2 to 9.
    const int slot = *n + 1;
    // With no action chosen, the slot brings its cursor and its action. With one chosen, only a
    // slot without an action of its own changes the cursor, and the chosen action stays.
    if (ia.CurrentAction.empty()) {
        m.currentbefehl = slot;
        ia.CurrentAction = slotActionName(engine.world, slot);
    } else if (slotActionName(engine.world, slot).empty()) {
        m.currentbefehl = slot;
        ia.instmouseSelected = true;
    }
}

void taskbar(Engine& engine, const Command& command) {
    GameSettings& s = engine.world.settings;
    const std::string flag = lowerAscii(command.args);
    // Without a taskbar room that exists, "true" switches the taskbar off as well.
    const bool hasTaskbar = !s.taskbarRoom.empty() && findRoom(engine.world, s.taskbarRoom) >= 1;
    const bool on = (flag == "true" || flag == "1") && hasTaskbar;
    s.TaskbarOn = on;
    s.ActionTextOn = on;
}

void autotaskbar(Engine& engine, const Command& command) {
    engine.world.settings.AutoTaskbar = lowerAscii(command.args) == "true";
}

void popuptaskbar(Engine& engine, const Command&) {
    GameSettings& s = engine.world.settings;
    if (!s.TaskbarOn) return;
    if (!s.taskbarShown) {
        // Opening is refused while a subroom is active or the taskbar works automatically; closing
        // has no such condition.
        if (!engine.room.subroom.active && !s.AutoTaskbar) s.taskbarShown = true;
    } else {
        s.taskbarShown = false;
    }
}

void popupmenu(Engine& engine, const Command&) {
    // Goes through the Escape key instead of opening the menu directly. Nothing is pressed when
    // the menu is open without the menu room.
    if (!engine.tick.MenuOpen || engine.tick.MenuRoomOpen) pressKey(engine, vk::kEscape);
}

}  // namespace qm::commands

/*
 * Turns a text file of timed events into a sorted list and plays single events into the engine.
 * Reading checks little more than the leading tick number and splits the rest into a name and
 * arguments. Names and arguments are judged when an event is applied, so a misspelt event is
 * noticed at its tick, not at start-up. The local helpers parse numbers, buttons, keys and pad
 * controls and answer with an empty value or false for text they do not accept, which
 * applyHarnessEvent passes on as false.
 */
#include "harness/harness_input.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "game/close_request.h"
#include "game/engine.h"
#include "game/key_events.h"
#include "harness/state_dump.h"
#include "input/mouse_events.h"
#include "platform/key_names.h"
#include "render/screenshot.h"
#include "script/execute.h"
#include "util/args.h"
#include "util/text.h"

namespace qm {

namespace {

// Accepts the text only if all of it is one decimal int: "12" gives 12, while "", "12x", " 12",
// "+12" and a number too large for int give nullopt. A minus sign is allowed, so callers check the
// range themselves.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "left", "right" or "middle".
std::optional<MouseButton> buttonOf(std::string_view name) {
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

// A key name of the conditions ("SPACE", "A", "F1") or a virtual-key number.
std::optional<int> keyOf(std::string_view text) {
    // The number is tried first, and one outside 0..255 is refused outright instead of being
    // looked up as a name.
    if (auto n = wholeNumber(text)) return *n >= 0 && *n < 256 ? n : std::nullopt;
    return keyCodeOfName(text);
}

// The pressed flag of a scripted pad's button 0..31 or hat direction (up, down, left, right).
bool* padControl(PadReading& pad, const std::string& control) {
    // A null result means "not a direction"; the caller then reads the text as a button number.
    if (control == "up") return &pad.up;
    if (control == "down") return &pad.down;
    if (control == "left") return &pad.left;
    if (control == "right") return &pad.right;
    return nullptr;
}

// "padbutton N PAD down|up" (N a button 0..31 or a direction) and "padaxis AXIS VALUE PAD" (AXIS
// one of x y z r u, VALUE a raw reading). A pad given an event is attached from then on.
bool applyPadEvent(Engine& engine, const std::string& name, const std::string& args) {
    std::istringstream fields(args);
    std::string first, second, third, extra;
    // Exactly three fields are needed; a fourth one makes the event invalid.
    if (!(fields >> first >> second >> third) || (fields >> extra)) return false;
    // The pad number stands second in "padbutton" and third in "padaxis".
    const std::string& padText = name == "padbutton" ? second : third;
    if (padText != "1" && padText != "2") return false;
    const int number = padText == "2" ? 2 : 1;
    auto* pads = dynamic_cast<ScriptedGamepads*>(engine.gamepads.get());
    PadReading scratch;
    // With other gamepads in use the event is still parsed and checked, but its effect lands in
    // `scratch` and is dropped.
    PadReading& pad = pads ? pads->pad(number) : scratch;  // real pads are not scripted
    if (name == "padbutton") {
        if (third != "down" && third != "up") return false;
        const bool pressed = third == "down";
        if (bool* flag = padControl(pad, first)) {
            *flag = pressed;
        } else {
            auto button = wholeNumber(first);
            if (!button || *button < 0 || *button > 31) return false;
            // One bit per button: button 3 is bit value 8, set by "down" and cleared by "up"
            // without touching the others.
            const uint32_t bit = 1u << *button;
            pad.buttons = pressed ? pad.buttons | bit : pad.buttons & ~bit;
        }
    } else {
        // The position in "xyzru" is the index into axes, so "z" is 2. The length check below is
        // needed because find also succeeds for an empty text (at 0) and for a run such as "yz"
        // (at 1).
        const std::size_t axis = std::string_view("xyzru").find(first);
        auto value = wholeNumber(second);
        if (first.size() != 1 || axis == std::string_view::npos || !value || *value < -32768 ||
            *value > 32767)
            return false;
        pad.axes[axis] = *value;
    }
    // Reached only by an accepted event; a name the pad already has is kept.
    if (pad.name.empty()) pad.name = "Harness pad " + padText;
    return true;
}

}  // namespace

// Stops at the first bad line and leaves the events read so far in the result, so a caller must
// look at `error` before using `events`.
HarnessInput readHarnessInput(const std::filesystem::path& file) {
    HarnessInput input;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        input.error = "cannot read the input file " + file.string();
        return input;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is opened in binary mode, so the carriage return of a CRLF line end may still
        // be there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string restText = trimBlanks(line);
        std::string_view rest = restText;
        if (rest.empty() || rest.front() == '#') continue;
        std::size_t space = rest.find(' ');
        // "12 keydown SPACE" becomes tick 12, name "keydown" and args "SPACE". Without a space
        // substr takes the whole line, so a lone "12" parses as a number and is refused by the
        // check for npos.
        auto tick = wholeNumber(rest.substr(0, space));
        if (!tick || *tick < 0 || space == std::string_view::npos) {
            input.error = file.string() + ", line " + std::to_string(number) +
                          ": expected TICK EVENT ARGS, found '" + line + "'";
            return input;
        }
        restText = trimBlanks(rest.substr(space + 1));
        // `rest` is a view into restText and has to be taken again once restText has been
        // replaced.
        rest = restText;
        space = rest.find(' ');
        HarnessEvent event{*tick, std::string(rest.substr(0, space)), "", number};
        if (space != std::string_view::npos)
            event.args = std::string(trimBlanks(rest.substr(space + 1)));
        input.events.push_back(std::move(event));
    }
    // Lines may stand in any tick order in the file. Events of equal ticks keep their file order,
    // so a press written before its release stays before it.
    std::stable_sort(input.events.begin(), input.events.end(),
                     [](const HarnessEvent& a, const HarnessEvent& b) { return a.tick < b.tick; });
    return input;
}

// Also returns false when a known event has arguments that cannot be parsed, not just for an
// unknown name.
bool applyHarnessEvent(Engine& engine, const RenderState& render, const HarnessEvent& event) {
    const std::string& name = event.name;
    const std::string& args = event.args;
    Interaction& in = engine.interaction;
    if (name == "mousemove") {
        // Game pixels, passed on as the window pixels that show them.
        std::size_t space = args.find(' ');
        // Expects "X Y": "100 200" gives x 100 and y 200. A missing or malformed number rejects
        // the event before the pointer moves.
        auto x = wholeNumber(args.substr(0, space));
        auto y = space == std::string::npos ? std::nullopt
                                            : wholeNumber(trimBlanks(args.substr(space + 1)));
        if (!x || !y) return false;
        const GamePoint window = mouseWindowPixel(engine, *x, *y);
        MouseMove(engine, false, window.x, window.y);
    } else if (name == "mousedown" || name == "mouseup") {
        // At the pointer's last position.
        auto button = buttonOf(args);
        if (!button) return false;
        if (name == "mousedown")
            MouseDown(engine, *button, false, in.windowX, in.windowY);
        else
            MouseUp(engine, *button, false, in.windowX, in.windowY);
    } else if (name == "wheel") {
        if (args != "up" && args != "down") return false;
        if (args == "up")
            WheelUp(engine);
        else
            WheelDown(engine);
    } else if (name == "keydown" || name == "keyup") {
        auto key = keyOf(args);
        if (!key) return false;
        if (name == "keydown")
            pressKey(engine, *key);
        else
            KeyUp(engine, *key, &render);
    } else if (name == "padbutton" || name == "padaxis") {
        return applyPadEvent(engine, name, args);
    } else if (name == "text") {
        // One KeyPress per char, with no key-down or key-up around it.
        for (char c : args)
            KeyPress(engine, c);
    } else if (name == "exec") {
        ExecuteCommand(engine, args);
    } else if (name == "console") {
        consoleLine(engine, args);
    } else if (name == "dump") {
        writeStateDump(engine, args);
    } else if (name == "screenshot") {
        // A picture that cannot be saved is reported on the game's console, and the event still
        // counts as applied.
        if (!saveScreenshot(engine, *engine.canvas, render, args))
            engine.console.add("screenshot " + args +
                               ": the canvas keeps no pictures (--canvas gl)");
    } else if (name == "quit") {
        requestClose(engine);
    } else {
        return false;
    }
    return true;
}

}  // namespace qm

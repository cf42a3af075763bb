// Conditions on keys, mouse wheel, gamepads, the touch hardware, the current action and links.

#include <algorithm>

#include "game/engine.h"
#include "platform/key_names.h"
#include "script/conditions_internal.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm::conditions {

namespace {

// The "went down" and "held" flags of a pad direction or button.
struct PadFlags {
    // Both point into the live pad state, so a test can clear a flag and not just read it.
    bool* down;
    bool* hold;
};

// "button3" selects index 3 and "button20" is limited to index 11. A negative or unreadable
// number, or an unknown direction, gives no flags, which both pad tests answer with false.
std::optional<PadFlags> padFlags(Rgamepad& pad, std::string_view what) {
    if (what == "up") return PadFlags{&pad.up_down, &pad.up_hold};
    if (what == "down") return PadFlags{&pad.down_down, &pad.down_hold};
    if (what == "left") return PadFlags{&pad.left_down, &pad.left_hold};
    if (what == "right") return PadFlags{&pad.right_down, &pad.right_hold};
    if (!what.starts_with("button")) return std::nullopt;
    std::optional<int32_t> number = parseWholeNumber(what.substr(6));
    if (!number || *number < 0) return std::nullopt;
    int i = std::min(*number, 11);  // the pads report twelve buttons
    return PadFlags{&pad.buttondown[i], &pad.buttonhold[i]};
}

// Pad 2 is chosen by a second field of exactly "2"; anything else means pad 1.
std::optional<PadFlags> padFlags(ConditionArgs& args) {
    std::string what = args.expanded(1);
    Rgamepad& pad = args.engine.input.pad(args.expanded(2) == "2" ? 2 : 1);
    return padFlags(pad, what);
}

// Null for an unknown key name. Otherwise the entry is the live one, so what testKeyDown changes
// in it stays changed.
KeyEntry* namedKey(ConditionArgs& args) {
    std::optional<int> code = keyCodeOfName(args.expanded(1));
    return code ? &args.engine.input.keys[static_cast<std::size_t>(*code)] : nullptr;
}

}  // namespace

// Consumes the press: the flag is cleared once read, so a second test gets false until it is set
// again. The hold flag that testPadPressed reads is left alone.
bool testPadDown(ConditionArgs& args) {
    std::optional<PadFlags> flags = padFlags(args);
    if (!flags) return false;
    bool wentDown = *flags->down;
    *flags->down = false;
    return wentDown;
}

bool testPadPressed(ConditionArgs& args) {
    std::optional<PadFlags> flags = padFlags(args);
    return flags && *flags->hold;
}

bool testTouch(ConditionArgs& args) {
    std::string wanted = args.field(1);
    bool touch = args.engine.desktop->hasTouchDigitizer();
    return (wanted == "true" && touch) || (wanted == "false" && !touch);
}

// Reading resets the counter of the asked direction, so three turns up since the last test give
// one true, then false. The other direction keeps its count.
bool testMouseWheel(ConditionArgs& args) {
    std::string direction = args.field(1);
    int32_t* turns = direction == "up"     ? &args.engine.input.wheelUp
                     : direction == "down" ? &args.engine.input.wheelDown
                                           : nullptr;
    if (!turns) return false;
    bool turned = *turns > 0;
    *turns = 0;
    return turned;
}

bool testKeyPressed(ConditionArgs& args) {
    KeyEntry* key = namedKey(args);
    return key && key->held;
}

// Answers true once per setting of the down flag. held is not touched, so testKeyPressed can still
// be true afterwards.
bool testKeyDown(ConditionArgs& args) {
    KeyEntry* key = namedKey(args);
    if (!key || !key->down) return false;
    key->down = false;
    key->repeat = -1;
    return true;
}

bool testGiveLink(ConditionArgs& args) {
    return args.text == lowerAscii(args.engine.interaction.GiveItem);
}

// The argument is compared as written, without expansion, which is why "[empty]" and "[any]" can
// be matched literally. "any" needs a link to be present.
bool testLink(ConditionArgs& args) {
    std::string link = lowerAscii(args.engine.interaction.LinkObject);
    if (link.empty() && args.text == "[empty]") return true;
    if (!link.empty() && (args.text == "[any]" || args.text == "any")) return true;
    return args.text == link;
}

bool testCommand(ConditionArgs& args) {
    return args.field(1) == lowerAscii(args.engine.interaction.CurrentAction);
}

}  // namespace qm::conditions

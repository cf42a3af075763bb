// The click, link and verb-coin commands.

#include <algorithm>
#include <optional>
#include <string>

#include "chars/character_basics.h"
#include "game/action_text.h"
#include "game/cursor_slots.h"
#include "game/engine.h"
#include "game/hover.h"
#include "game/interface_layout.h"
#include "game/object_rules.h"
#include "game/probe.h"
#include "game/room_change.h"
#include "game/subrooms.h"
#include "script/commands/objects.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

// command() looks for its action in slots 2 to 8; slot 1 lies outside that search and is chosen
// there only for an empty action in cycling mode.
constexpr int kFirstCoinSlot = 2;
constexpr int kLastCoinSlot = 8;

// Lower-casing comes after expansion, so text brought in by the expansion is lowered too and can
// be compared with == against lower-case names.
std::string nameArgument(Engine& engine, const Command& command, int n) {
    return lowerAscii(Expand(engine, ArgField(command.args, n)));
}

// The item a link starts from: the item the coin was opened over, else the last clicked item;
// unchanged when neither is an item.
void rememberLinkItem(Engine& engine) {
    Interaction& in = engine.interaction;
    const ElementRef coin = in.CoinElementId;
    const ElementRef clicked = in.ClickedId;
    // While no coin room is open, CoinElementId is not used, even if it still names an item.
    if (openCoinRoomIndex(engine) >= 1 && coin.kind == ElementKind::ite && coin.number >= 1)
        in.LinkItem = coin.number;
    else if (clicked.kind == ElementKind::ite && clicked.number >= 1)
        in.LinkItem = clicked.number;
}

// The box the coin room's shown objects cover, relative to the coin's top-left corner; the
// room's own size when it shows none.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};
Box coinContent(const Engine& engine, const Rroom& room) {
    const World& world = engine.world;
    std::optional<Box> box;
    for (const auto& [i, o] : room.objekt.records()) {
        const Robj* def = world.objs.stored(objectDefIndex(world, o));
        // Freed slots (empty instance), objects in a state below 1 and objects without a
        // definition take no part; the definition supplies the size.
        if (!def || o.instance.empty() || o.zustand < 1) continue;
        // An object at x 120 with width 32, in a room at x 100, covers 20 to 52.
        const double x = o.position.x - room.position.x, y = o.position.y - room.position.y;
        const Box b{x, y, x + def->width, y + def->height};
        if (!box) {
            // The first object sets the box outright; growing from a zero box would always pull
            // the corner 0,0 into it.
            box = b;
        } else {
            box = Box{std::min(box->left, b.left), std::min(box->top, b.top),
                      std::max(box->right, b.right), std::max(box->bottom, b.bottom)};
        }
    }
    if (box) return *box;
    // Width and height fall back to the game's size independently of each other.
    return {0, 0, static_cast<double>(room.width > 0 ? room.width : world.globals.GameWidth),
            static_cast<double>(room.height > 0 ? room.height : world.globals.GameHeight)};
}

// Moves `at` so that [at + low, at + high] lies inside 0..limit; the low edge wins when the box
// is larger than the screen.
int keepInside(double at, double low, double high, int limit) {
    // With limit 640, low 0 and high 100, a position of 600 becomes 540. With high 700 it first
    // becomes -60 and the second test then brings it to 0, which is why the low edge is tested
    // last.
    if (at + high > limit) at = limit - high;
    if (at + low < 0) at = -low;
    return static_cast<int>(roundHalfEven(at));
}

}  // namespace

void givelink(Engine& engine, const Command&) {
    Interaction& in = engine.interaction;
    in.CurrentAction = "givelink";
    in.LinkObject = "give";
    // GiveItem is the name that additem, delitem and setitem put in place of "givelink"; it
    // becomes empty when LastPressedItem has no stored item.
    const RItem* item = engine.world.items.stored(in.LastPressedItem);
    in.GiveItem = item ? item->name : std::string();
    rememberLinkItem(engine);
    in.LinkPrefix = linkPrefixText(engine, engine.world.settings.giveWord);
}

void link(Engine& engine, const Command& command) {
    Interaction& in = engine.interaction;
    in.CurrentAction = "link";
    in.LinkObject = nameArgument(engine, command, 1);
    rememberLinkItem(engine);
    in.LinkPrefix = linkPrefixText(engine, engine.world.settings.linkWord);
}

void popupcoin(Engine& engine, const Command&) {
    World& world = engine.world;
    const GameSettings& s = world.settings;
    Interaction& in = engine.interaction;
    if (!s.verbCoinOn || openCoinRoomIndex(engine) >= 1) return;
    // Kept for command(), which clicks this element once an action is chosen; by then the pointer
    // may be over something else.
    in.CoinElementId = in.HoverId;
    if (const Rroom* room = world.rooms.stored(findRoom(world, lowerAscii(s.coinRoom)))) {
        const Box content = coinContent(engine, *room);
        // The hotspot is the point of the coin that lands on the pointer: mouse 300 with hotspot
        // 40 gives 260, before keepInside shifts it to fit the content.
        in.CoinPos = {keepInside(in.MouseX - s.coinHotspotX, content.left, content.right,
                                 world.globals.GameWidth),
                      keepInside(in.MouseY - s.coinHotspotY, content.top, content.bottom,
                                 world.globals.GameHeight)};
    } else {
        // Without a stored room there is no content to measure, so the position is not fitted to
        // the screen.
        in.CoinPos = {in.MouseX - s.coinHotspotX, in.MouseY - s.coinHotspotY};
    }
    in.CoinOpen = true;
    openCoinRoom(engine, lowerAscii(trimBlanks(s.coinRoom)), s.coinFadeMs);
}

void coinsub(Engine& engine, const Command& command) {
    const std::string timeField = ArgField(command.args, 2);
    // A missing time and one that cannot be evaluated both end as 0.
    const std::optional<int> ms = timeField.empty() ? 0 : evaluateNumber(engine, timeField);
    openCoinRoom(engine, nameArgument(engine, command, 1), ms.value_or(0));
}

void command(Engine& engine, const Command& command) {
    Interaction& in = engine.interaction;
    World& world = engine.world;
    const std::string action = nameArgument(engine, command, 1);
    const bool cycling = cyclingMode(world);
    const bool coinOpen = openCoinRoomIndex(engine) >= 1;
    if (cycling || coinOpen) {
        for (int slot = kFirstCoinSlot; slot <= kLastCoinSlot; ++slot) {
            // The first matching slot wins; with no match currentbefehl stays as it was.
            if (slotAction(world, slot) == action) {
                world.mouse.currentbefehl = slot;
                break;
            }
        }
        // Runs after the search so that 1 also overrides a slot whose own action is empty.
        if (cycling && action.empty()) world.mouse.currentbefehl = 1;
    }
    // Set before the click below, so simulateClick already finds the new action in place.
    in.CurrentAction = action;
    if (!coinOpen) return;
    const ElementRef target = in.CoinElementId;
    const ElementKind kind = target.kind;
    if (kind == ElementKind::ite || kind == ElementKind::chr || kind == ElementKind::obj ||
        kind == ElementKind::sub || kind == ElementKind::any || kind == ElementKind::bed)
        simulateClick(engine, target, shownRooms(engine));
    // Closing comes after the click and also happens for element kinds that get no click.
    closeCoinRoom(engine);
}

void simclick(Engine& engine, const Command& command) {
    const std::string name = nameArgument(engine, command, 1);
    World& world = engine.world;
    const ElementRooms shown = shownRooms(engine);
    for (const auto& [r, room] : world.rooms.records()) {
        const int object = findRoomObject(room, name);
        if (object < 1) continue;
        // Copied afresh for each match, so only the current room differs from the shown rooms.
        ElementRooms rooms = shown;
        rooms.current = r;
        // Every stored room with a matching object gets its own click, whether or not that room is
        // shown.
        simulateClick(engine, {ElementKind::obj, object}, rooms);
    }
}

// The element number of a character is its slot, and CurrentAction is not set here, so the click
// meets whatever action is already chosen.
void charsimclick(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    const int slot = activeCharacterSlot(engine.world, name);
    if (slot >= 1) simulateClick(engine, {ElementKind::chr, slot}, shownRooms(engine));
}

void itemsimclick(Engine& engine, const Command& command) {
    const int item = findItem(engine.world, nameArgument(engine, command, 1));
    if (item >= 1) simulateClick(engine, {ElementKind::ite, item}, shownRooms(engine));
}

}  // namespace qm::commands

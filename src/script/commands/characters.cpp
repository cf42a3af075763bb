/*
 * Moves, turns, zooms and animates characters for script commands. Handlers that take a character
 * resolve it to a slot, where anything below 1 means nobody, and then write to its record; a walk
 * is only requested here, by setting walkto and clearing what the last walk left. walkto, runto
 * and stepto end in walkTo, while follow picks its own cell and beamto places the character at
 * once. CellSize is shared engine state and must be selected for the right room before positions
 * become cells. A waiting stream has its counter at -1 and a matching flag in the character.
 */
#include "script/commands/characters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "chars/character_basics.h"
#include "chars/graphics_cache.h"
#include "chars/screen_shake.h"
#include "chars/search_grid.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "game/object_rules.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

constexpr int kMaxAnimation = kLookAnimations;
// setchar numbers count from the idle animation: -3 is animation 13, 1 the first extra one.
constexpr int kAnimationBase = 16;

bool namesNobody(std::string_view name) {
    return name.empty() || name == "none";
}

// The character of argument field `n` by the common rules: -1 for "none", an empty name or a
// name no character 1..127 has.
int characterSlot(Engine& engine, const Command& command, int n) {
    const std::string name = characterArgument(engine, ArgField(command.args, n));
    if (namesNobody(name)) return -1;
    return activeCharacterSlot(engine.world, name);
}

bool isDontWait(std::string_view field) {
    return lowerAscii(field) == "dontwait";
}

// The running stream waits until the character stands: the counter of the stream the command
// came from is set to -1 and the character remembers that it holds it.
void waitUntilStanding(Engine& engine, Rroomchar& c) {
    ScriptState& s = engine.script;
    const RunContext context = s.runContext;
    const bool ownCounter = context == RunContext::Function || context == RunContext::Loop1 ||
                            context == RunContext::Loop2 || context == RunContext::Main;
    // A text scene holds the general counter in addition to the stream's own one. A cutscene holds
    // it only for streams without a counter of their own, so a function or loop running beside the
    // cutscene does not stop it.
    if ((s.cutmode.incutscene && !ownCounter) || engine.world.textmode.intextscene) {
        s.waits.general = -1;
        c.dowait = true;
    }
    switch (context) {
        case RunContext::Function:
            if (Rfunction* f = s.functions.at(s.CurrentFunction)) {
                f->warten = -1;
                // Functions run in numbered slots, so the flag is kept per slot. The counter and
                // the flag are set together: the flag records which counter this character has to
                // release.
                c.dowait5[s.CurrentFunction] = true;
            }
            return;
        case RunContext::Loop1:
            s.waits.loop1 = -1;
            c.dowait2 = true;
            break;
        case RunContext::Loop2:
            s.waits.loop2 = -1;
            c.dowait3 = true;
            break;
        case RunContext::Main:
            s.waits.main = -1;
            c.dowait4 = true;
            break;
        // These contexts have no counter of their own. They wait through the general counter set
        // above, and outside a cutscene or text scene the command does not make them wait.
        case RunContext::Action:
        case RunContext::Cutscene:
        case RunContext::EnterExit:
            break;
    }
}

// A new walk: no leftover travel, an empty animation queue and no animation to return to.
void startWalk(Rroomchar& c, bool running) {
    // walkto is not touched here, so callers may set the new target before or after this call. The
    // animation that plays now keeps playing; only the one to return to is forgotten.
    c.walkrest = {};
    c.isrunning = running;
    c.zustandspeicher.fill(0);
    if (c.aktionbackup > 0) c.aktionbackup = 0;
}

// A coordinate relative to `current` ("+2" is two cells further), or nothing when unreadable.
std::optional<int> cellCoordinate(Engine& engine, std::string_view field, int current) {
    // The evaluation takes CurrentReal as the base of a relative value, so it has to be set before
    // each coordinate: with current 10, "+2" gives 12, while a plain "2" stays 2.
    engine.script.CurrentReal = current;
    return evaluateNumber(engine, field);
}

// Plays `animation` from its first frame (nothing: restarts the animation that plays); the one
// that played before is kept to return to.
void playAnimation(Rroomchar& c, std::optional<int> animation) {
    // Saved only when nothing is saved yet, so that animations started one after another still
    // return to the first one. With animation 1 playing, starting 17 and then 18 leaves 1 in
    // aktionbackup.
    if (c.aktionbackup == 0) c.aktionbackup = c.aktion;
    if (animation) c.aktion = *animation;
    // Both counters are indexed by the animation, so aktion must have its new value before they
    // are reset.
    c.anistep[c.aktion] = 1;
    c.anipos[c.aktion] = 1;
    c.doscriptline = true;
}

// The cell a walking character stands in, with CellSize set from its room.
TPoint walkStartCell(Engine& engine, const Rroomchar& c) {
    selectCellSizeOfRoom(engine, c.iswhere);
    return cellOfPosition(c.position, engine.characters.CellSize);
}

// A character that walks by itself: not fixed and not carried by an object.
bool walksByItself(const Rroomchar& c) {
    return c.moveable && !c.islinked;
}

void walkOrRun(Engine& engine, const Command& command, bool running) {
    const int slot = characterSlot(engine, command, 1);
    // The slot is tested first because the record may only be read for a real character. A fixed
    // or linked one leaves before CellSize is changed.
    if (slot < 1 || !walksByItself(engine.world.chars.get(slot))) return;
    const TPoint here = walkStartCell(engine, engine.world.chars.get(slot));
    const std::string_view args = command.args;
    WalkTarget target;
    target.x = cellCoordinate(engine, ArgField(args, 2), here.x);
    target.y = cellCoordinate(engine, ArgField(args, 3), here.y);
    const std::string face = Expand(engine, ArgField(args, 4));
    // Only a single digit from 1 to 4 is a facing. Other text, "dontwait" included, leaves face at
    // 0, which keeps the facing open.
    if (face.size() == 1 && face[0] >= '1' && face[0] <= '4') target.face = face[0] - '0';
    // "dontwait" may stand in field 4 when no facing is given, or in field 5 after one, so both
    // are checked.
    target.wait = !isDontWait(ArgField(args, 4)) && !isDontWait(ArgField(args, 5));
    target.running = running;
    walkTo(engine, slot, target);
}

// The first free cell beside `target` within 7 cells, searched on the follower's side first.
std::optional<TPoint> placeBeside(const SearchGrid& grid, TPoint target, bool targetToTheRight,
                                  int gap) {
    // The gap widens the sideways distance only. For a target at (20,10) with gap 3, the first
    // round tries (16,10) and (24,10) beside it and (20,8) and (20,12) above and below; the
    // seventh reaches (10,10) and (30,10). A nearer round is finished before a wider one, so the
    // side preference only decides within a round.
    for (int o = 1; o <= 7; ++o) {
        const TPoint left{target.x - gap - o, target.y};
        const TPoint above{target.x, target.y - o - 1};
        const TPoint right{target.x + gap + o, target.y};
        const TPoint below{target.x, target.y + o + 1};
        const TPoint order[2][4] = {{right, below, left, above}, {left, above, right, below}};
        for (const TPoint& cell : order[targetToTheRight ? 1 : 0]) {
            if (!grid.blocked(cell.x, cell.y)) return cell;
        }
    }
    return std::nullopt;
}

// The extra animation (1..20) whose name is `text`, first match.
std::optional<int> extraAnimation(const Rcharacter& costume, std::string_view text) {
    // The names count from 1, as the setchar numbers do. The text must already be in lower case,
    // since only the costume's names are converted here; unnamed entries are passed over, so empty
    // text matches none.
    for (int k = 1; k <= kLookExtraNames; ++k) {
        const std::string& name = costume.extranames[k];
        if (!name.empty() && lowerAscii(name) == text) return k;
    }
    return std::nullopt;
}

bool validAnimation(int animation) {
    return animation >= 1 && animation <= kMaxAnimation;
}

}  // namespace

void linkchar(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    if (namesNobody(name)) return;
    const std::string object = lowerAscii(Expand(engine, ArgField(command.args, 2)));
    World& world = engine.world;
    // The search does not stop at the first room with such an object: when several rooms have one,
    // the last of them supplies linkx and linky. If no room has it, the character stays as it was.
    for (auto [slot, c] : world.chars.records()) {
        if (c.instance != name) continue;
        for (const auto& [r, room] : world.rooms.records()) {
            if (room.name.empty()) continue;
            const int o = findRoomObject(room, object);
            if (o < 1) continue;
            const TPoint2 p = room.objekt.get(o).position;
            c.islinked = true;
            c.linkedto = object;
            c.linkx = static_cast<int32_t>(roundHalfEven(p.x));
            c.linky = static_cast<int32_t>(roundHalfEven(p.y));
        }
    }
}

void unlinkchar(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    if (namesNobody(name)) return;
    const int slot = findCharacter(engine.world, name);
    if (slot < 1) return;
    Rroomchar& c = engine.world.chars[slot];
    c.islinked = false;
    selectCellSizeOfRoom(engine, c.iswhere);
    const double size = engine.characters.CellSize;
    // The walk target becomes the cell the character stands in, so no target from before the link
    // is left over. Cells count from 1: at x 45 with cells of 10, (45 + 5) / 10 gives cell 5, the
    // cell whose centre beamto also puts at 45.
    c.walkto = {static_cast<int32_t>(roundHalfEven((c.position.x + size / 2) / size)),
                static_cast<int32_t>(roundHalfEven((c.position.y + size / 2) / size))};
    c.walkrest = {};
}

void jiggle(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    const int32_t ticks = secondsToTicks(Expand(engine, ArgField(command.args, 1), true));
    engine.script.CurrentReal = 0.0;
    const std::optional<std::string> value = Evaluate(engine, ArgField(command.args, 2));
    // Missing, unreadable or "0" strength means 10, and other values are limited to 1 to 50: "80"
    // gives 50 and "-5" gives 1.
    int32_t strength = 10;
    if (value && !value->empty() && *value != "0") {
        strength = std::clamp(parseWholeNumber(*value).value_or(10), 1, 50);
    }
    startScreenShake(engine, ticks, strength);
}

void switchchar(Engine& engine, const Command& command) {
    const int first = characterSlot(engine, command, 1);
    const std::string other = lowerAscii(Expand(engine, ArgField(command.args, 2)));
    const int second = activeCharacterSlot(engine.world, other);
    if (first < 1 || second < 1 || first == second) return;
    World& world = engine.world;
    Rroomchar& a = world.chars[first];
    Rroomchar& b = world.chars[second];
    // Place, look and belongings change hands; costume, scripts, route and waits stay.
    std::swap(a.inventory, b.inventory);
    std::swap(a.inventorycount, b.inventorycount);
    std::swap(a.iswhere, b.iswhere);
    std::swap(a.charzoom_ist, b.charzoom_ist);
    std::swap(a.charzoom_soll, b.charzoom_soll);
    std::swap(a.aktion, b.aktion);
    std::swap(a.startdirection, b.startdirection);
    std::swap(a.zoom, b.zoom);
    std::swap(a.position, b.position);
    std::swap(a.lightist, b.lightist);
    std::swap(a.lightsoll, b.lightsoll);
    std::swap(a.lastpos, b.lastpos);
    std::swap(a.walkto, b.walkto);

    std::string& focus = world.globals.focusCharacter;
    const std::string current = lowerAscii(focus);
    // The focus changes to the other name, because that character now has the place and inventory
    // the focused one had. The comparison needs the lower-cased copy; the name written back is the
    // instance as stored.
    if (current == a.instance) {
        focus = b.instance;
    } else if (current == b.instance) {
        focus = a.instance;
    }
}

void stopzooming(Engine& engine, const Command& command) {
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1) return;
    // Only the word "false" switches it off; a missing second argument switches it on.
    engine.world.chars[slot].stopzoom = lowerAscii(ArgField(command.args, 2)) != "false";
}

void charzoom(Engine& engine, const Command& command) {
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1) return;
    const std::optional<int> percent = evaluateNumber(engine, ArgField(command.args, 2));
    if (!percent) return;
    Rroomchar& c = engine.world.chars[slot];
    c.charzoom_soll = *percent;
    // With "fade" only charzoom_soll changes and charzoom_ist keeps its old value, so the two
    // differ for a while. Without it both take the new value at once.
    if (lowerAscii(ArgField(command.args, 3)) != "fade") c.charzoom_ist = c.charzoom_soll;
}

void runspeed(Engine& engine, const Command& command) {
    const std::optional<int32_t> percent =
        parseWholeNumber(trimBlanks(Expand(engine, command.args)));
    if (!percent) return;
    // One factor for the whole engine, not one per character: 150 becomes 1.5, and the limits keep
    // it between 0.5 and 3.0.
    engine.characters.RunFactor = std::clamp(*percent, 50, 300) / 100.0;
}

void setChar(Engine& engine, int slot, int number) {
    if (skipInProgress(engine) || slot < 1) return;
    Rroomchar& c = engine.world.chars[slot];
    const int animation = number + kAnimationBase;
    // The range is checked first, so that the costume is never asked about a number outside its
    // animations.
    if (!validAnimation(animation) || !animationExists(costumeOf(engine.world, c), animation))
        return;
    playAnimation(c, animation);
}

void setchar(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1) return;
    World& world = engine.world;
    Rroomchar& c = world.chars[slot];
    const Rcharacter& costume = costumeOf(world, c);
    const std::string_view args = command.args;

    // An extra animation's name or a number of at most two characters selects an animation; a
    // longer text restarts the animation that plays.
    const std::string text = lowerAscii(Expand(engine, ArgField(args, 2)));
    // Names go before numbers: an extra animation the costume calls "5" is chosen by its name,
    // even if it is not the fifth.
    std::optional<int> number = extraAnimation(costume, text);
    // "-3" selects animation 13 and "12" animation 28. Text of three or more characters that is no
    // extra name leaves `animation` empty, which playAnimation takes as a restart.
    const bool selects = number || text.size() <= 2;
    if (!number && selects) {
        engine.script.CurrentReal = 0.0;
        number = evaluateNumber(engine, text);
    }
    std::optional<int> animation;
    if (selects) {
        if (!number) return;
        animation = *number + kAnimationBase;
        if (!validAnimation(*animation) || !animationExists(costume, *animation)) return;
    }
    playAnimation(c, animation);

    for (int field = 3; field <= 12; ++field) {
        const std::string queued = lowerAscii(ArgField(args, field));
        if (queued.empty()) continue;
        std::optional<int> queuedNumber = extraAnimation(costume, queued);
        if (!queuedNumber && queued.size() <= 2) queuedNumber = parseWholeNumber(queued);
        // Fields 3 to 12 fill queue entries 1 to 10, so "2" in field 3 stores 18 in entry 1. Only
        // the range is checked here, not whether the costume has the animation, and an empty or
        // unreadable field leaves its entry unchanged.
        if (queuedNumber && validAnimation(*queuedNumber + kAnimationBase))
            c.zustandspeicher[field - 2] = static_cast<uint8_t>(*queuedNumber + kAnimationBase);
    }
}

void turnitoff(Engine&, const Command&) {}

void walkTo(Engine& engine, int slot, const WalkTarget& target) {
    if (slot < 1) return;
    Rroomchar& c = engine.world.chars[slot];
    if (!walksByItself(c)) return;
    // Called for its side effect: it selects the CellSize of the character's room. The cell itself
    // is not needed, as the target is already absolute.
    walkStartCell(engine, c);
    if (target.x) c.walkto.x = *target.x;
    if (target.y) c.walkto.y = *target.y;
    // Only the upper bounds are kept here; the path search limits the rest.
    c.walkto.x = std::min(c.walkto.x, kWalkmapWidth);
    c.walkto.y = std::min(c.walkto.y, kWalkmapHeight);
    startWalk(c, target.running);
    if (target.face >= 1 && target.face <= 4) c.lookto = target.face;
    if (target.wait) waitUntilStanding(engine, c);
}

void walkto(Engine& engine, const Command& command) {
    walkOrRun(engine, command, false);
}

void runto(Engine& engine, const Command& command) {
    walkOrRun(engine, command, true);
}

void stepto(Engine& engine, const Command& command) {
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1 || !walksByItself(engine.world.chars.get(slot))) return;
    const std::string direction = lowerAscii(ArgField(command.args, 2));
    struct Step {
        std::string_view direction;
        TPoint offset;
        int face;
    };
    // The last number is the facing at the end of the step: 1 down, 2 up, 3 right, 4 left. From
    // cell (10,8), "up" walks to (10,7) and ends with facing 2. WalkTarget's defaults apply to the
    // rest, so a step is walked and waited for.
    static constexpr Step kSteps[] = {
        {"right", {1, 0}, 3}, {"left", {-1, 0}, 4}, {"down", {0, 1}, 1}, {"up", {0, -1}, 2}};
    for (const Step& step : kSteps) {
        if (direction != step.direction) continue;
        const TPoint here = walkStartCell(engine, engine.world.chars.get(slot));
        walkTo(engine, slot,
               {.x = here.x + step.offset.x, .y = here.y + step.offset.y, .face = step.face});
        return;
    }
}

void follow(Engine& engine, const Command& command) {
    const int follower = characterSlot(engine, command, 1);
    const int target = characterSlot(engine, command, 2);
    if (follower < 1 || target < 1) return;
    World& world = engine.world;
    const Rroomchar& t = world.chars.get(target);
    const int roomIndex = selectCellSizeOfRoom(engine, t.iswhere);
    if (roomIndex < 1) return;
    const Rroom& room = world.rooms.get(roomIndex);
    const double size = engine.characters.CellSize;

    // Other characters occupy their neighbourhood, whatever their costume.
    SearchGrid grid;
    grid.load(room.walkmap);
    for (const auto& [slot, o] : world.chars.records()) {
        if (o.instance.empty() || o.iswhere != room.name) continue;
        // The follower must not block its own way, and the target's surroundings are where the
        // place is looked for, so neither leaves a footprint.
        if (slot == follower || slot == target) continue;
        grid.addFootprint(cellOfPosition(o.position, size), room.doppelwalkmap);
    }

    Rroomchar& c = world.chars[follower];
    if (!c.moveable || c.islinked || c.iswhere != t.iswhere) return;
    const TPoint targetCell = cellOfPosition(t.position, size);
    // The follower's position is turned into a fractional cell counted from 1, to match
    // targetCell. At x 100 with cells of 10 it is 11, so a target in cell 12 is to the right and
    // its left side is tried first.
    const bool toTheRight = targetCell.x > c.position.x / size + 1;
    if (auto place = placeBeside(grid, targetCell, toTheRight, room.doppelwalkmap ? 6 : 3)) {
        c.walkto = *place;
        startWalk(c, false);
        c.lookbackup = "lookto (" + c.instance + " ;" + t.instance + ")";
    }
    if (!isDontWait(ArgField(command.args, 3))) waitUntilStanding(engine, c);
}

void lookto(Engine& engine, const Command& command) {
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1) return;
    World& world = engine.world;
    std::string toward = lowerAscii(Expand(engine, ArgField(command.args, 2)));
    if (toward == "self") toward = lowerAscii(world.globals.focusCharacter);
    if (namesNobody(toward)) return;

    Rroomchar& c = world.chars[slot];
    int facing = 0;
    if (toward.size() == 1 && toward[0] >= '1' && toward[0] <= '4') {
        facing = toward[0] - '0';
    } else {
        const int other = activeCharacterSlot(world, toward);
        if (other < 1) return;
        const Rroomchar& t = world.chars.get(other);
        selectCellSizeOfRoom(engine, t.iswhere);
        if (t.iswhere != c.iswhere) return;
        const double size = engine.characters.CellSize;
        const TPoint cell = cellOfPosition(t.position, size);
        const double cx = c.position.x / size + 1;
        const double cy = c.position.y / size + 1;
        // The larger distance decides, and a tie goes to left or right. Seen from (10.5, 8), a
        // target in cell (12, 9) is 1.5 across and 1 down, which gives facing 3.
        if (std::abs(cell.y - cy) > std::abs(cell.x - cx)) {
            facing = cell.y >= cy ? 1 : 2;
        } else {
            facing = cell.x >= cx ? 3 : 4;
        }
    }
    c.startdirection = static_cast<uint8_t>(facing);

    // A played animation returns to the standing or walking animation of the new facing.
    switch (c.aktionbackup) {
        case 1:
        case 2:
        case 3:
        case 33:
            // Left and right share one animation number, so facing 4 is stored as 3 here and as 6
            // in the second group. With 4 saved, turning to facing 2 saves 5.
            c.aktionbackup = facing == 4 ? 3 : facing;
            break;
        case 4:
        case 5:
        case 6:
        case 34:
            c.aktionbackup = facing == 4 ? 6 : facing + 3;
            break;
        default:
            break;
    }
}

void beamto(Engine& engine, const Command& command) {
    const int slot = characterSlot(engine, command, 1);
    if (slot < 1) return;
    World& world = engine.world;
    const std::string_view args = command.args;
    const std::string roomName = lowerAscii(Expand(engine, ArgField(args, 2)));
    const int roomIndex = findRoom(world, roomName);
    if (roomIndex < 1) return;
    const Rroom& room = world.rooms.get(roomIndex);

    Rroomchar& c = world.chars[slot];
    // Relative coordinates count from the cell in the room being left, so that room's cell size is
    // needed here; the new room's size is used only from the occupancy check on.
    selectCellSizeOfRoom(engine, c.iswhere);
    const TPoint here = cellOfPosition(c.position, engine.characters.CellSize);
    const std::optional<int> x = cellCoordinate(engine, ArgField(args, 3), here.x);
    const std::optional<int> y = cellCoordinate(engine, ArgField(args, 4), here.y);
    // All refusals come before the first change to the record, so a refused beamto leaves the
    // character where it was and sets no wait. The range is tested before the walkmap is read.
    if (!x || !y || !Walkmap::valid(*x, *y) || room.walkmap.blocked(*x, *y)) return;

    // Refused when a solid character stands on the cell or beside it in the row.
    const double size = walkmapCellSize(room, world.globals.GameHeight);
    for (const auto& [i, o] : world.chars.records()) {
        if (o.instance.empty() || o.iswhere != room.name) continue;
        if (costumeOf(world, o).ghost) continue;
        const TPoint cell = cellOfPosition(o.position, size);
        if (cell.y == *y && std::abs(cell.x - *x) <= 1) return;
    }

    c.iswhere = room.name;
    engine.characters.CellSize = size;
    // The character is put in the middle of the cell: column 5 with cells of 10 gives 5 * 10 - 5 =
    // 45.
    c.position = {static_cast<float>(roundHalfEven(*x * size - size / 2)),
                  static_cast<float>(roundHalfEven(*y * size - size / 2))};
    // The target equals the arrival cell, which ends any walk begun in the old room.
    c.walkto = {*x, *y};
    c.zustandspeicher.fill(0);
    // The saved animation has to be restored before aktionbackup is cleared, or a played animation
    // would have nothing to return to.
    if (c.aktionbackup > 0) c.aktion = c.aktionbackup;
    c.aktionbackup = 0;
    c.lastpos = {*x, *y};  // the arrival cell's script does not run
    c.walkpixel = {};
    c.nextstep = {};

    const std::optional<int32_t> face =
        parseWholeNumber(trimBlanks(Expand(engine, ArgField(args, 5))));
    if (face && *face >= 1 && *face <= 4) {
        c.startdirection = static_cast<uint8_t>(*face);
        // The facing given here applies at once, so one still pending from an earlier walk is
        // dropped.
        c.lookto = kNoLookTo;
    }
    engine.script.waits.general = 1;
}

void loadchar(Engine& engine, const Command& command) {
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    const int slot = activeCharacterSlot(engine.world, name);
    if (slot >= 1) preloadCharacterGraphics(engine, slot);
}

}  // namespace qm::commands

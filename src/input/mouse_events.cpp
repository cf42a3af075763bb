/*
 * Turns window mouse events into game actions. MouseMove maps the position to game pixels and
 * finds the element there; a change of element queues script blocks and sets ClickDefer, so a
 * press or release arriving meanwhile is stored until replayHeldMouseEvents runs it. A press goes
 * through menu, click-through, cursor cycling, double click, floor walk and element blocks, then
 * calls MouseMove to refresh the hover. The handlers share engine.interaction, and ProbeText hands
 * an action to PendingActionStep.
 */
#include "input/mouse_events.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sounds.h"
#include "chars/character_basics.h"
#include "game/cursor_slots.h"
#include "game/engine.h"
#include "game/hover.h"
#include "game/interface_layout.h"
#include "game/probe.h"
#include "game/subrooms.h"
#include "game/text_scene_layout.h"
#include "input/builtin_menu.h"
#include "script/find_block.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kHoverRecheckTicks = 8;
constexpr int kDoubleClickTicks = 15;
constexpr int kTaskbarPopupMargin = 13;  // pixels from the screen edge that pop the taskbar up

bool inGame(const Engine& engine) {
    return engine.world.globals.EngineState == EngineState::ingame;
}

bool inCutscene(const Engine& engine) {
    return engine.script.cutmode.incutscene;
}

// Callers take a result below 1 as no focus character and then skip the walk and the
// "cantdoubleclick" fallback.
int focusSlot(const Engine& engine) {
    return activeCharacterSlot(engine.world, engine.world.globals.focusCharacter);
}

// A shown taskbar hides when the pointer leaves its band (while it pops up by itself) or a
// subroom opens; a hidden one pops up near its screen edge.
void taskbarPopup(Engine& engine) {
    if (taskbarRoomIndex(engine) < 1) return;
    GameSettings& s = engine.world.settings;
    const double H = engine.world.globals.GameHeight;
    const double y = engine.interaction.MouseY;
    const double h = s.taskbarHeight;
    const bool subroom = openSubroomIndex(engine) >= 1;
    if (s.taskbarShown) {
        // The bar hides farther from the edge than it pops up, so it does not flicker at the
        // border. With H = 480 and h = 60, a bottom bar hides at y < 480 - 60 - 32 = 388 and pops
        // up at y > 467.
        const bool away = s.taskbarAtTop ? y > h + H / 15 : y < H - h - H / 15;
        if (subroom || (s.AutoTaskbar && away)) s.taskbarShown = false;
    } else if (s.AutoTaskbar && !subroom) {
        const bool nearEdge =
            s.taskbarAtTop ? y < kTaskbarPopupMargin : y > H - kTaskbarPopupMargin;
        if (nearEdge) s.taskbarShown = true;
    }
}

// The row of a running text scene under the pointer; in item style it is also the element.
void textSceneHover(Engine& engine) {
    Rtextmode& scene = engine.world.textmode;
    if (!scene.intextscene) return;
    const Interaction& in = engine.interaction;
    scene.mouseover = textSceneRowAt(engine, in.MouseX, in.MouseY);
    if (!engine.world.settings.SceneItemStyle || scene.mouseover < 1) return;
    const int item = textSceneRowItem(engine, scene.mouseover);
    // Replaces the element that hoverElementAt found, so this must run after it.
    if (item >= 1) engine.interaction.HoverId = {ElementKind::tsi, item};
}

// States set by `instobj` last only while the pointer stays on one element.
void revertInstantStates(World& world) {
    for (auto [r, room] : world.rooms.records()) {
        for (auto [i, o] : room.objekt.records()) {
            // inst_zustand holds the state to go back to, and -1 means there is nothing to revert.
            // Setting it to -1 below keeps a second call from touching the object again.
            if (o.inst_zustand == -1) continue;
            o.zustand = o.inst_zustand;
            o.zustand_speicher.fill(255);
            o.ani_step.fill(1);
            o.ani_pos.fill(1);
            o.inst_zustand = -1;
        }
    }
}

// A new element under the pointer: the hover name and instant states go, the action may reset,
// and the element's "mouse" block is queued ahead of any click.
void rebuildHover(Engine& engine) {
    Interaction& in = engine.interaction;
    Rmouse& mouse = engine.world.mouse;
    in.InfoName.clear();
    revertInstantStates(engine.world);
    mouse.instmouse = 0;
    const bool resetStyle = (mouse.intelligent && cyclingMode(engine.world)) || mouse.donothing;
    // The action survives in slot 1, as a link action, or when instmouseSelected is set. That flag
    // spares it for one change of element, as it is cleared right after.
    if (resetStyle && mouse.currentbefehl > 1 && !isLinkAction(in.CurrentAction) &&
        !in.instmouseSelected)
        in.CurrentAction.clear();
    in.instmouseSelected = false;
    if (!inCutscene(engine)) {
        queueElementBlock(engine, in.HoverId, "mouse", shownRooms(engine));
        in.ClickDefer = true;
        // MouseMove needs the element and its room later to queue the matching "mouseout", even if
        // the current room has changed by then.
        in.MouseBlockId = in.HoverId;
        in.MouseBlockRoom = engine.world.globals.currentRoom;
    }
    // Without this, MouseMove would see a new element again on its next call and rebuild the same
    // hover.
    in.LastHoverId = in.HoverId;
}

// A click during a cutscene or a running dialogue row hurries it on: speech, voices and sounds
// end, waits that are not walks end, and objects jump to where they are moving.
void clickThrough(Engine& engine) {
    World& world = engine.world;
    for (auto [i, c] : world.chars.records())
        c.speaktime = 0;
    int32_t& general = engine.script.waits.general;
    // A wait of -1 keeps its value; other values drop to 0.
    if (general != -1) general = 0;
    engine.offSpeech.time = 0;
    engine.tick.offSpeechRunning = false;
    stopVoicesAndSounds(engine, SoundState::kVoices, SoundState::kSounds);
    // Objects jump in all stored rooms, not just the one on screen.
    for (auto [r, room] : world.rooms.records()) {
        for (auto [i, o] : room.objekt.records()) {
            o.position = {static_cast<float>(o.sollpos.x), static_cast<float>(o.sollpos.y)};
        }
    }
}

// A right click or a floor click drops a link; outside cycling mode (or in the "int" style)
// the action goes and slot 1 is selected; in cycling mode a link action returns to the slot's.
void resetActionOnFloor(Engine& engine) {
    Interaction& in = engine.interaction;
    in.LinkObject.clear();
    in.LinkPrefix.clear();
    const bool cycling = cyclingMode(engine.world);
    if (!cycling || engine.world.mouse.intelligent) {
        in.CurrentAction.clear();
        engine.world.mouse.currentbefehl = 1;
    } else if (isLinkAction(in.CurrentAction)) {
        // The slot stays selected here; just the link action is swapped for the slot's own.
        in.CurrentAction = slotAction(engine.world, engine.world.mouse.currentbefehl);
    }
}

// The focus character walks to the floor cell under the pointer.
void walkToPointer(Engine& engine, int slot) {
    World& world = engine.world;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    Rroomchar& c = world.chars[slot];
    if (!room || !c.moveable || c.islinked) return;
    int x = engine.interaction.MouseX, y = engine.interaction.MouseY;
    // With the picture flipped or mirrored, the pointer is reflected back before the cell is
    // worked out: at a game height of 480, y = 100 becomes 380.
    if (engine.effects.flip) y = world.globals.GameHeight - y;
    if (engine.effects.mirror) x = world.globals.GameWidth - x;
    const double size = walkmapCellSize(*room, world.globals.GameHeight);
    // Cells count from 1: with a cell size of 10, an offset of 95 gives trunc(9.5) + 1 = 10. The
    // column is kept at 0 or above.
    const int cellX =
        std::max(0, static_cast<int>(std::trunc((x + room->position.x - room->wx) / size)) + 1);
    const int cellY = static_cast<int>(std::trunc((y + room->position.y) / size)) + 1;
    // PendingActionStep compares walkto with the target it noted, so a new cell here cancels an
    // action still waiting for the old walk. The rest of the old walk and its look direction go
    // too.
    c.walkto = {cellX, cellY};
    c.isrunning = false;
    c.walkrest = {};
    c.lookto = kNoLookTo;
}

// A second left click on the same named element within the double-click window runs its
// "doubleclick" block (or the focus character's "cantdoubleclick") as the pending action.
bool doubleClick(Engine& engine) {
    Interaction& in = engine.interaction;
    // Below 1 no earlier click is waiting for its second.
    if (in.DoubleClickWindow < 1) return false;
    // ClickedId comes from clickEvents of the earlier click. Setting the window to 0 lets
    // pressButton open a fresh one for this click, since it opens one just from 0.
    if (in.ClickedId != in.HoverId) {
        in.DoubleClickWindow = 0;  // a first click on this element
        return false;
    }
    if (inCutscene(engine) || in.InfoName.empty() || !isActionElement(in.HoverId)) return false;
    ScriptState& script = engine.script;
    script.ProbeText.clear();
    // The element's own block goes first; the focus character's script is searched if that gives
    // nothing.
    if (const TStringList* own = elementScript(engine, in.HoverId, shownRooms(engine)))
        script.ProbeText = findEventBlock(*own, "doubleclick");
    const int focus = focusSlot(engine);
    if (script.ProbeText.empty() && focus >= 1) {
        script.ProbeText =
            findEventBlock(engine.world.chars.get(focus).charskript, "cantdoubleclick");
    }
    // The text stays in ProbeText as the pending action: PendingActionStep queues it once the
    // focus character has arrived, or at once without one. pressButton skips clickEvents after
    // this, which would clear it.
    if (!script.ProbeText.empty()) return true;
    in.DoubleClickWindow = 0;
    return false;
}

// The element's blocks of a click: "rightclick" (or the verb coin) for a right click, "click"
// for every click, and the element pressed for "release".
void clickEvents(Engine& engine, MouseButton button) {
    Interaction& in = engine.interaction;
    const Rmouse& mouse = engine.world.mouse;
    const bool cycling = cyclingMode(engine.world);
    const ElementRooms rooms = shownRooms(engine);
    // Drops an action still pending from an earlier click; PendingActionStep resets its own state
    // when it finds the text empty.
    engine.script.ProbeText.clear();
    in.ClickedId = in.HoverId;
    if (button == MouseButton::Right && !in.HoverId.empty() &&
        in.HoverId.kind != ElementKind::walk) {
        if (!coinInUse(engine)) {
            // Outside cycling mode, with donothing off, a right click takes the name of interface
            // command 3 as its action, or no action if that command does not exist.
            const bool classic = !mouse.donothing && !cycling;
            if (classic) {
                const TActionCommand* first = interfaceCommand(engine.world, 3);
                in.CurrentAction = first ? first->name : std::string();
            }
            queueElementBlock(engine, in.HoverId, "rightclick", rooms);
            // Leaves the probe to actionProbeStep. pressButton checks this flag and does not probe
            // as well.
            if (classic) in.actionProbeScheduled = true;
        } else if (openCoinRoomIndex(engine) < 1) {
            // The coin is not opened here: its element is remembered and "popupcoin()" takes the
            // path of a pending action. With a coin room already open, nothing is set.
            in.CoinElementId = in.HoverId;
            engine.script.ProbeText = "popupcoin()";
        }
    }
    queueElementBlock(engine, in.HoverId, "click", rooms);
    const ElementRef e = in.HoverId;
    if (e.kind == ElementKind::ite && e.number >= 1) in.LastPressedItem = e.number;
    // The release belongs to the element and rooms of the press, even if the pointer or the rooms
    // change before the button comes up.
    in.PressedId = in.HoverId;
    in.pressedRoom = rooms.current;
    in.pressedSubroom = rooms.subroom;
    in.pressedCoinRoom = rooms.coin;
}

void pressButton(Engine& engine, const HeldMouseEvent& event, bool replay) {
    if (!inGame(engine)) return;
    Interaction& in = engine.interaction;
    // One press is kept, so a later one before the replay overwrites it. A replayed press must
    // pass here, or it would be stored again if ClickDefer were set.
    if (in.ClickDefer && !replay) {
        in.ClickHeld = event;
        in.ClickHeld.held = true;
        return;
    }
    // Checked after the holding back, so a held press is dropped if the screen state has changed
    // by the time of its replay.
    if (engine.tick.ScreenState != ScreenState::voll) return;
    if (engine.tick.MenuOpen) {
        menuClick(engine);
        return;
    }
    if (engine.ui.MouseDisabled || engine.textInput.TextInputActive) return;

    World& world = engine.world;
    Rtextmode& scene = world.textmode;
    const bool cutscene = inCutscene(engine);
    const MouseButton button = event.button;
    const bool left = button == MouseButton::Left;
    const bool right = button == MouseButton::Right;
    const bool cycling = cyclingMode(world);
    const bool coinUsed = coinInUse(engine);

    // In phase 3 a click hurries the row on once SceneInputDelay is 0; phase 2 takes the choice of
    // a row instead.
    if (cutscene || (scene.intextscene && scene.phase == 3 && scene.SceneInputDelay == 0))
        clickThrough(engine);
    if (scene.intextscene && scene.phase == 2 && scene.mouseover >= 1)
        chooseTextSceneRow(engine, scene.mouseover);

    // Comes before the floor reset below, which in the "int" style puts slot 1 back when the
    // pointer is on the floor.
    if (right && cycling && !cutscene && !coinUsed) {
        if (world.mouse.intelligent)
            selectCursorSlot(engine, 2);
        else
            selectCursorSlot(engine, nextDefinedSlot(world.mouse, world.mouse.currentbefehl));
    }

    // The left test comes first so that a right click does not reach doubleClick, which changes
    // the window and ProbeText.
    const bool doubled = left && doubleClick(engine);
    if (right && in.HoverId.kind == ElementKind::walk) resetActionOnFloor(engine);
    const int focus = focusSlot(engine);
    if (left && in.HoverId.kind == ElementKind::walk && focus >= 1 && !cutscene && !doubled) {
        // Outside cycling mode this leaves no action, so a plain walk click does not probe further
        // down.
        resetActionOnFloor(engine);
        walkToPointer(engine, focus);
    }

    // In cycling mode a right click has already turned the cursor, so it reaches the element just
    // when the coin is in use.
    const bool otherButtonActs = right && (!cycling || coinUsed);
    if (!cutscene && !doubled && (left || otherButtonActs)) {
        clickEvents(engine, button);
        const bool classicRight = right && !world.mouse.donothing && !cycling && !coinUsed;
        if (!in.actionProbeScheduled && (left || classicRight) && !in.CurrentAction.empty())
            probeClickedElement(engine, in.HoverId);
        // A left click without an action starts the window, which interfaceCountdownsStep counts
        // down. A window already open is not extended: at 6 ticks left it stays at 6.
        if (right || !in.CurrentAction.empty())
            in.DoubleClickWindow = 0;
        else if (in.DoubleClickWindow == 0)
            in.DoubleClickWindow = kDoubleClickTicks;
    } else if (doubled) {
        // The pair is used up, so a third quick click counts as a first one.
        in.DoubleClickWindow = 0;
    }

    if (engine.room.coin.shown && openCoinRoomIndex(engine) >= 1 && in.HoverId.empty())
        closeCoinRoom(engine);
    // The press may have changed what lies under the pointer. This can set ClickDefer again, even
    // during a replay.
    MouseMove(engine, event.shift, event.x, event.y);
}

void releaseButton(Engine& engine, const HeldMouseEvent& event, bool replay) {
    if (!inGame(engine)) return;
    Interaction& in = engine.interaction;
    // A replayed release must pass even if the press replayed just before it set ClickDefer again.
    if (in.ClickDefer && !replay) {
        in.ReleaseHeld = event;
        in.ReleaseHeld.held = true;
        return;
    }
    if (!in.PressedId.empty() && !inCutscene(engine)) {
        queueElementBlock(engine, in.PressedId, "release",
                          {in.pressedRoom, in.pressedSubroom, in.pressedCoinRoom});
        const ElementRef e = in.PressedId;
        if (e.kind == ElementKind::ite && e.number >= 1) in.LastPressedItem = e.number;
    }
    // Also forgotten in a cutscene, so a later release cannot send "release" for this press.
    in.PressedId = {};
}

// The wheel cycles the cursors when the game lets it, in cycling mode outside the "int" style.
bool wheelCycles(const Engine& engine) {
    const Rmouse& mouse = engine.world.mouse;
    return inGame(engine) && mouse.usewheel && cyclingMode(engine.world) && !inCutscene(engine) &&
           !mouse.intelligent;
}

}  // namespace

GamePoint mouseGamePixel(const Engine& engine, int wx, int wy) {
    const ScreenRect& r = engine.geometry.outputRect;
    if (r.right <= r.left || r.bottom <= r.top) return {wx, wy};
    const WorldGlobals& g = engine.world.globals;
    return gamePixel(r, g.GameWidth, g.GameHeight, wx, wy);
}

GamePoint mouseWindowPixel(const Engine& engine, int x, int y) {
    const ScreenRect& r = engine.geometry.outputRect;
    const WorldGlobals& g = engine.world.globals;
    // The size checks also keep the division below from dividing by zero.
    if (r.right <= r.left || r.bottom <= r.top || g.GameWidth <= 0 || g.GameHeight <= 0)
        return {x, y};
    auto map = [](int v, int low, int high, int game) {
        // Scales, rounds halves to the even number, then adds the offset: with a rectangle from
        // 100 to 1060 and a game width of 640, x = 3 gives 3 * 960 / 640 = 4.5, rounded to 4, so
        // 104.
        return low + static_cast<int>(roundHalfEven(static_cast<double>(v) * (high - low) / game));
    };
    return {map(x, r.left, r.right, g.GameWidth), map(y, r.top, r.bottom, g.GameHeight)};
}

void MouseMove(Engine& engine, bool, int wx, int wy) {
    Interaction& in = engine.interaction;
    // hoverRecheckStep passes this position back in, so elements that move under a resting pointer
    // are noticed. HoverRecheck delays that check after a real move.
    in.windowX = wx;
    in.windowY = wy;
    in.HoverRecheck = kHoverRecheckTicks;
    const GamePoint p = mouseGamePixel(engine, wx, wy);
    in.MouseX = p.x;
    in.MouseY = p.y;
    if (!inGame(engine) || inCutscene(engine)) return;
    if (engine.tick.MenuOpen) {
        menuHover(engine, in.MouseX, in.MouseY);
        return;
    }

    // With the mouse disabled, or during text input outside the menu room, HoverId keeps its last
    // value. The taskbar goes first so that the search sees its new state.
    if (!engine.ui.MouseDisabled &&
        (!engine.textInput.TextInputActive || engine.tick.MenuRoomOpen)) {
        taskbarPopup(engine);
        in.HoverId = hoverElementAt(engine, in.MouseX, in.MouseY);
        textSceneHover(engine);
    }
    // Must come before rebuildHover, which overwrites MouseBlockId; this way "mouseout" is queued
    // ahead of the new "mouse" block.
    if (in.HoverId != in.MouseBlockId && !in.MouseBlockId.empty()) {
        ElementRooms rooms = shownRooms(engine);
        rooms.current = in.MouseBlockRoom;
        queueElementBlock(engine, in.MouseBlockId, "mouseout", rooms);
        in.MouseBlockId = {};
    }
    // finishPendingAction sets LastHoverId to kNoHover to force a rebuild here on an unchanged
    // element.
    if (in.HoverId != in.LastHoverId) rebuildHover(engine);
}

void MouseDown(Engine& engine, MouseButton button, bool shift, int wx, int wy) {
    pressButton(engine, {true, button, shift, wx, wy}, false);
}

void MouseUp(Engine& engine, MouseButton button, bool shift, int wx, int wy) {
    releaseButton(engine, {true, button, shift, wx, wy}, false);
}

void WheelUp(Engine& engine) {
    // Recorded whether or not the cursor cycles; interfaceCountdownsStep counts it down by one per
    // tick.
    engine.input.wheelUp = 10;
    Rmouse& mouse = engine.world.mouse;
    if (wheelCycles(engine))
        selectCursorSlot(engine, previousDefinedSlot(mouse, mouse.currentbefehl));
}

void WheelDown(Engine& engine) {
    engine.input.wheelDown = 10;
    Rmouse& mouse = engine.world.mouse;
    if (wheelCycles(engine)) selectCursorSlot(engine, nextDefinedSlot(mouse, mouse.currentbefehl));
}

void replayHeldMouseEvents(Engine& engine) {
    Interaction& in = engine.interaction;
    if (!in.ClickDefer) return;
    // Cleared before the replay, since the press may set it again for a new hover change, and that
    // must last until the next replay.
    in.ClickDefer = false;
    // The press goes first because it sets PressedId, which the release needs for its block.
    if (in.ClickHeld.held) {
        const HeldMouseEvent press = in.ClickHeld;
        in.ClickHeld = {};
        pressButton(engine, press, true);
    }
    if (in.ReleaseHeld.held) {
        const HeldMouseEvent release = in.ReleaseHeld;
        in.ReleaseHeld = {};
        releaseButton(engine, release, true);
    }
}

}  // namespace qm

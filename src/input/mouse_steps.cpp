#include "input/mouse_steps.h"

#include <string>

#include "chars/character_basics.h"
#include "game/action_text.h"
#include "game/cursor_slots.h"
#include "game/engine.h"
#include "game/probe.h"
#include "input/mouse_events.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kHoverRecheckPeriod = 10;  // ticks between re-checks of a resting pointer

// A pending action was queued or cancelled: the hover name moves to the clicked name (the coin
// keeps its own), the hover is rebuilt on the next check, and the cursor action resets.
void finishPendingAction(Engine& engine) {
    Interaction& in = engine.interaction;
    if (!in.CoinOpen) in.ClickedName = in.InfoName;
    in.InfoName.clear();
    in.LastHoverId = kNoHover;
    engine.script.ProbeText.clear();
    in.PreviousAction = in.CurrentAction;
    resetCursorAction(engine);
}

void queuePendingAction(Engine& engine) {
    engine.script.ActionQueue.push_back(engine.script.ProbeText);
    finishPendingAction(engine);
}

}  // namespace

void cursorAnimationStep(Engine& engine) {
    animateCursors(engine);
}

void hoverRecheckStep(Engine& engine) {
    Interaction& in = engine.interaction;
    if (in.HoverRecheck >= 1) --in.HoverRecheck;
    if (engine.tick.TickCounter % kHoverRecheckPeriod == 0 && in.HoverRecheck == 0)
        MouseMove(engine, false, in.windowX, in.windowY);
}

// Nothing of the mouse interaction counts down before the menu gate.
void interfaceCountdownStep(Engine&) {}

void interfaceCountdownsStep(Engine& engine) {
    for (int32_t* counter :
         {&engine.interaction.DoubleClickWindow, &engine.input.wheelUp, &engine.input.wheelDown}) {
        if (*counter >= 1) --*counter;
    }
}

// The hover handler resets the action at once when the element changes; nothing is left to
// apply here.
void verbResetStep(Engine&) {}

void actionProbeStep(Engine& engine) {
    Interaction& in = engine.interaction;
    if (!in.actionProbeScheduled) return;
    in.actionProbeScheduled = false;
    ActionProbe(engine);
}

void PendingActionStep(Engine& engine) {
    Interaction& in = engine.interaction;
    ScriptState& script = engine.script;
    if (script.ProbeText.empty()) {
        in.PendingActionText.clear();
        in.pendingAction = false;
        in.PendingTarget.x = -1;
        if (!in.LinkObject.empty() && !isLinkAction(in.CurrentAction) &&
            script.ActionQueue.empty()) {
            in.LinkObject.clear();
            in.LinkPrefix.clear();
        }
        return;
    }
    World& world = engine.world;
    const int focus = activeCharacterSlot(world, world.globals.focusCharacter);
    if (focus < 1) {
        queuePendingAction(engine);
        return;
    }
    const Rroomchar& c = world.chars.get(focus);
    if (in.PendingTarget.x == -1) {
        in.PendingTarget = c.walkto;
        const std::string name = namePart(in.InfoName);
        in.PendingActionText = actionWords(world, in.CurrentAction) +
                               (in.LinkPrefix.empty() ? name : in.LinkPrefix + name);
    }
    if (c.walkto != in.PendingTarget) {
        in.PendingTarget.x = -1;
        in.LinkObject.clear();
        in.LinkPrefix.clear();
        finishPendingAction(engine);
        return;
    }
    const int room = findRoom(world, c.iswhere);
    const double size = room >= 1 ? walkmapCellSize(world.rooms.get(room), world.globals.GameHeight)
                                  : world.gridUnit();
    const bool arrived = cellOfPosition(c.position, size) == in.PendingTarget &&
                         c.walkpixel.x == 0.0f && c.walkpixel.y == 0.0f && c.lookto == kNoLookTo;
    if (arrived) queuePendingAction(engine);
}

void deferredMouseEventsStep(Engine& engine) {
    replayHeldMouseEvents(engine);
}

}  // namespace qm

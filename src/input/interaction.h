#pragma once

#include <cstdint>
#include <string>

#include "game/element_ref.h"
#include "world/types.h"

namespace qm {

enum class MouseButton { Left, Right, Middle };

// A button event held back while a hover change's "mouse" block runs, replayed at the end of
// the tick.
struct HeldMouseEvent {
    bool held = false;
    MouseButton button = MouseButton::Left;
    bool shift = false;
    int32_t x = 0;  // window pixels
    int32_t y = 0;
};

// The mouse interaction state: pointer, hover, clicks, the current action (verb), links, the
// pending action, the verb coin and the action text.
struct Interaction {
    int32_t MouseX = 0;  // in game pixels
    int32_t MouseY = 0;
    int32_t windowX = 0;  // the last position in window pixels, for the hover re-check
    int32_t windowY = 0;
    int32_t HoverRecheck = 0;

    ElementRef HoverId;
    ElementRef LastHoverId;
    ElementRef MouseBlockId;  // element whose "mouse" block was queued last
    int32_t MouseBlockRoom = -1;
    std::string InfoName;  // flag character ("1" = shown at the pointer) + name
    std::string ClickedName;
    ElementRef ClickedId;
    ElementRef PressedId;  // for "release"; with the rooms shown at the press
    int32_t pressedRoom = -1;
    int32_t pressedSubroom = -1;
    int32_t pressedCoinRoom = -1;
    int32_t LastPressedItem = 0;

    std::string CurrentAction;  // lower case, empty for none
    std::string PreviousAction;
    std::string LinkObject;  // item being used, "give" while giving, empty otherwise
    std::string LinkPrefix;
    std::string GiveItem;            // the give-link target
    int32_t LinkItem = 0;            // the item in hand while linking; 0 = none
    bool instmouseSelected = false;  // `instmouse` picked the slot; the next hover keeps the action

    std::string ActionText;  // the action text currently shown
    std::string PendingActionText;
    TPoint PendingTarget{-1, 0};        // walkmap cell the focus character must reach; x -1 = none
    bool pendingAction = false;         // the pending action is one on a character
    bool actionProbeScheduled = false;  // a classic right click probes the action next tick

    int32_t DoubleClickWindow = 0;
    HeldMouseEvent ClickHeld;
    HeldMouseEvent ReleaseHeld;
    bool ClickDefer = false;

    bool CoinOpen = false;
    ElementRef CoinElementId;
    TPoint CoinPos;
};

}  // namespace qm

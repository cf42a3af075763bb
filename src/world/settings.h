#pragma once

#include <cstdint>
#include <string>

#include "util/numbers.h"

namespace qm {

// The game-wide interface settings of the game header that have no record of their own: the
// option flags, taskbar, built-in menu, choice list, verb coin, colours and action words.
// Colours named "red high" have red and blue exchanged for drawing (0x00RRGGBB); the others
// keep the header's form (red in the low byte). Fades are in ticks unless named Ms.
struct GameSettings {
    // Option flags.
    bool textToggleInMenu = false;   // the built-in menu offers "Text : ON/OFF"
    bool itemAtCursor = false;       // the item in hand is drawn at the mouse cursor
    bool gameHasActionText = false;  // the action text is drawn only while this and ActionTextOn
    bool ActionTextOn = false;       // changed by the taskbar command and by saved games
    bool TaskbarOn = false;          // off as well when the game names no taskbar room
    bool textureSmoothing = false;   // default smoothing restored by stopeffect; always off
    bool taskbarAtTop = false;       // taskbar and action text at the top edge
    bool CountItems = false;         // inventories list an item once, with a count
    bool AutoTaskbar = false;        // the taskbar pops up when the mouse nears its edge
    bool gamepadMouse = false;       // the gamepad moves the mouse pointer

    int32_t screenChange = 0;      // default room transition 0..7
    int32_t actionTextOffset = 0;  // pixels from the bottom edge (top edge with taskbarAtTop)

    // Built-in menu room, opened with Escape.
    bool menuRoomOn = false;
    std::string menuRoom;  // lower case
    int32_t menuFadeFrames = 0;

    int32_t textSceneFadeFrames = 0;

    // Taskbar.
    int32_t taskbarHeight = 0;        // the header's value
    int32_t taskbarPosition = 0;      // the height used for placing it; 2 x GameHeight - height
                                      // for a taskbar at the top
    int32_t taskbarPositionCopy = 0;  // the header's value, kept for restoring
    std::string taskbarRoom;          // lower case; empty: no taskbar
    int32_t taskbarMode = 0;
    int32_t taskbarHideMargin = 0;  // 0 ("hide") or the game's grid unit
    int32_t taskbarOffset = 0;      // running slide offset
    int32_t taskbarScroll = 0;
    bool taskbarShown = true;
    uint8_t taskbarOpacity = 255;
    uint32_t taskbarColour = 0xFFFFFFFF;  // opacity in the top byte over white

    // Colours of the built-in menu and texts.
    uint32_t menuFrameColour = 0;  // red high; menu and confirmation box frame
    uint32_t menuBoxColour = 0;    // red high; their fill
    uint32_t menuTextColour = 0;
    uint32_t OffColor = 0;          // off-screen speech
    uint32_t InfoColor = 0xFFFFFF;  // action text and the name under the mouse

    // The choice list of a text scene.
    int32_t choiceRowBackground = 0;     // 1..4; 4 = no row background
    int32_t choiceFrameStyle = 0;        // 1 frame per row, 2 top line per row, 3 around the list
    uint32_t choiceFrameColour = 0;      // red high
    uint32_t choiceRowColour = 0;        // red high
    uint32_t choiceHighlightColour = 0;  // red high; the row under the mouse
    uint32_t choiceTextColour = 0;
    bool SceneItemStyle = false;  // choices shown as item pictures

    bool musicDucking = false;  // music is lowered while a voice plays

    // Verb coin.
    bool verbCoinOn = false;
    bool coinOnRightClick = false;  // with verbCoinOn: a right click opens the coin
    std::string coinRoom;           // as written
    int32_t coinFadeMs = 0;         // passed to coinsub; header values below 10 give 40
    int32_t coinHotspotY = 0;       // pixels above the mouse of the coin room's top edge
    int32_t coinHotspotX = 0;       // pixels left of the mouse of its left edge

    // Action-text words, shown and as in the base language (for language switching).
    std::string linkWord;
    std::string linkWordBase;
    std::string giveWord;
    std::string giveWordBase;
    std::string defaultActionWord;  // starts the action text while no action is selected
    std::string defaultActionWordBase;

    int32_t musicCount = 0;  // entries of the music list
};

// The taskbar's opacity from a transparency in percent, 255 - round(p x 255 / 100) in its low 8
// bits, and its colour, that opacity over white.
inline void setTaskbarTransparency(GameSettings& s, double percent) {
    s.taskbarOpacity = static_cast<uint8_t>((255 - scaledPercent(percent, 255)) & 0xFF);
    s.taskbarColour = (static_cast<uint32_t>(s.taskbarOpacity) << 24) | 0xFFFFFF;
}

}  // namespace qm

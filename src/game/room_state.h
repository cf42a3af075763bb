#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/types.h"

namespace qm {

// PendingRoomCommand while a saved game waits for the fade-out: the word loadgame in double
// quotes. No script command looks like it.
inline constexpr std::string_view kLoadGameMarker = "\"loadgame\"";

// A room shown over the current room (the subroom or the verb-coin room) and its fade.
struct RoomLayer {
    int32_t index = -1;      // room index; -1 = none
    bool active = false;     // open
    bool shown = false;      // fading in or shown; off while it fades out
    int32_t fadeStep = 0;    // 0..fadeLength
    int32_t fadeLength = 0;  // in ticks; 0 = no fade
};

// Opacity the renderer draws a layer with: 255 / length x step rounded, 255 without a fade.
int32_t layerOpacity(const RoomLayer& layer);

// The room display beyond the current room's index: fades, the pending room command, scrolling
// and the subroom and coin-room layers. ScreenState and the menu-room mark live in TickState.
struct RoomState {
    // Progress of the running fade or transition; 255 = fully visible.
    int32_t FadeValue = 0;
    // Transition used for room changes, 0..7; the loader sets the game header's value.
    int32_t ScreenChangeType = 0;
    // Type restored when the next fade-in has finished; -1 = none.
    int32_t savedChangeType = -1;
    // Room command run once the fade-out has finished, or kLoadGameMarker.
    std::string PendingRoomCommand;
    int32_t PendingRoomDelay = 0;  // counted down by the main tick

    int32_t scrollSpeed = 4;   // pixels per tick toward the view target
    bool cameraFollow = true;  // the current room's view target follows the focus character
    TPoint slidePosition;      // slide-in of a directional setpos, -240..240 per axis
    TPoint SlideOffset;        // slidePosition in screen pixels, for the renderer
    // Set when the last scene must be copied into the transition snapshot (blend transitions
    // and directional setpos); the next drawn frame copies it and clears the flag.
    bool snapshotWanted = false;
    bool snapshotTaken = false;  // the snapshot holds a scene of this game

    RoomLayer subroom;
    RoomLayer coin;  // the verb-coin room
};

}  // namespace qm

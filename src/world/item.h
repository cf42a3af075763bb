#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/frame.h"
#include "world/frame_grid.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// An inventory item. Arrays are indexed by state 1..10.
struct RItem {
    std::string name;
    Array1<int32_t, kItemStates> animspeed;  // ticks per frame
    FrameGrid<RItemFrame, kItemStates, kItemFrames> frame;
    TStringList skript;
    TStringList exlist;  // names of the sounds the item uses
    Array1<int32_t, kItemStates> ani_step = Array1<int32_t, kItemStates>::filled(1);
    Array1<int32_t, kItemStates> ani_pos = Array1<int32_t, kItemStates>::filled(1);
    Array1<int32_t, kItemStates> ani_count;
    int32_t zustand = 1;
    bool doscriptline = true;
    Array1<uint8_t, kStateQueue> zustand_speicher;
};

// The picture an item shows now: the first image of its current state's current frame.
inline const std::string& itemImageName(const RItem& item) {
    return item.frame(item.zustand, item.ani_pos[item.zustand]).image1;
}

}  // namespace qm

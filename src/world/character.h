#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// "No pending look direction" in Rroomchar.lookto.
inline constexpr int32_t kNoLookTo = 999;

// A character placed in the game. Light arrays are R, G, B at 1..3; per-animation arrays are
// indexed 1..36; inventories 1..5.
struct Rroomchar {
    std::string lookbackup;
    Array1<uint8_t, 3> lightist = Array1<uint8_t, 3>::filled(255);
    Array1<uint8_t, 3> lightsoll = Array1<uint8_t, 3>::filled(255);
    double zoom = 1.0;
    int32_t charzoom_ist = 0;   // the look's charzoom at load
    int32_t charzoom_soll = 0;  // the look's charzoom at load
    bool stopzoom = false;
    int32_t lastspeech = 0;
    std::string source;    // name of its look
    std::string instance;  // the character's name
    std::string iswhere;   // name of the room it is in
    TPoint2 position;
    uint8_t startdirection = 0;
    int32_t aktion = 0;  // see startAktion()
    bool doscriptline = true;
    bool moveable = false;
    Array1<uint8_t, kStateQueue> zustandspeicher;
    int32_t aktionbackup = 0;
    Array1<uint8_t, kLookAnimations> anistep = Array1<uint8_t, kLookAnimations>::filled(1);
    Array1<uint8_t, kLookAnimations> anipos = Array1<uint8_t, kLookAnimations>::filled(1);
    TStringList charskript;
    TStringList exlist;
    int32_t boredcount1 = 1000;
    int32_t boredcount2 = 1;
    bool hasbored = false;
    int32_t speaktime = 0;
    int32_t fadetime = 0;
    std::string speaktext;
    int32_t speakfont = 0;
    int32_t usefont = -1;  // -1: the look's default font
    TPoint walkto;         // walkmap cell; the cell under position at load
    TPoint nextstep;
    bool walksound_on = false;
    uint32_t walksound = 0;
    uint32_t walksound_decode = 0;
    int64_t walksound_padding = 0;
    uint32_t walksound_dsp = 0;
    float walksound_freq = 0.0f;
    std::string walksound_name;
    TPoint lastpos;  // equal to walkto at load
    bool dowait = false;
    bool dowait2 = false;
    bool dowait3 = false;
    bool dowait4 = false;
    Array1<bool, kWaitFlags> dowait5;
    TPoint lastwalkto{-1, -1};
    TPoint2 walkpixel;
    TPoint2 walkrest;
    bool iswalking = false;
    int32_t turndelay = 0;
    int32_t lookto = kNoLookTo;
    int32_t stepcount = 0;
    bool islinked = false;
    bool isrunning = false;
    std::string linkedto;
    int32_t linkx = 0;
    int32_t linky = 0;
    Array1<TPoint, kPathSteps> steps;
    Array1<TStringList, kInventories> inventory;
    Array1<int32_t, kInventories> inventory_pos = Array1<int32_t, kInventories>::filled(1);
    Array1<TIntegerList, kInventories> inventorycount;
    uint8_t alphasoll = 255;
    uint8_t alphaist = 255;
    int32_t sourcenum = -1;  // index of its look, -1 when no look has that name
};

// The animation a character starts with: its start direction, except that direction 4
// starts with animation 3.
inline int32_t startAktion(int direction) {
    return direction == 4 ? 3 : direction;
}

}  // namespace qm

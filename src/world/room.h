#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"
#include "world/table.h"
#include "world/types.h"
#include "world/walkmap.h"

namespace qm {

// A reflecting or mirroring floor area of a room. ecken are the four corners.
struct Rfxshape {
    bool active = false;
    bool useroompos = false;
    int32_t style = 0;
    std::string roomname;
    int32_t middle = 15;
    TPoint ziehmitte;
    TPoint mirrorview{-20, -20};
    uint32_t strength = 125;  // a file value of 0 is stored as 1
    Array1<TPoint, 4> ecken;
};

// The at-load values of a room's FX shape k (1..3); its corners depend on k.
Rfxshape defaultFxShape(int k);

// An object placed in a room. Per-state arrays are indexed 1..10; light arrays are R, G, B.
struct Rroomobj {
    std::string source;    // name of its object definition
    std::string instance;  // the object's name, unique within the room
    TPoint sollpos;        // the rounded position at load
    int32_t movetime = 0;
    double movespeed = 0.0;
    TPoint2 speedxy;
    TPoint2 position;
    int32_t zustand = 0;
    bool doscriptline = true;
    int32_t viewstyle = 0;
    int32_t viewpoint = 0;
    int32_t middleplus = 0;
    TStringList skript;
    TStringList exlist;
    int32_t inst_zustand = -1;
    // Byte slots holding -1, that is 255.
    Array1<uint8_t, kStateQueue> zustand_speicher = Array1<uint8_t, kStateQueue>::filled(255);
    Array1<uint8_t, kStateQueue> ani_step = Array1<uint8_t, kStateQueue>::filled(1);
    Array1<uint8_t, kStateQueue> ani_pos = Array1<uint8_t, kStateQueue>::filled(1);
    Array1<int32_t, 3> lightsoll = Array1<int32_t, 3>::filled(255);
    Array1<int32_t, 3> lightist = Array1<int32_t, 3>::filled(255);
    uint8_t alphasoll = 255;
    uint8_t alphaist = 255;
    int32_t sourcenum = -1;  // index of its object definition, -1 when none has that name
};

// A room. light and lightist are R, G, B at 1..3.
struct Rroom {
    TStringList skript;
    TStringList exlist;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    int32_t wx = 0;  // see roomWx()
    TPoint position;
    TPoint sollpos;
    int32_t deepline1 = 0;
    int32_t deepline2 = 0;
    int32_t zoomfactor = 0;
    std::string mainimage;
    std::string paraimage;
    Walkmap walkmap;
    Table<Rroomobj, kMaxRoomObjects> objekt;
    int32_t maxobj = 0;
    bool doppelwalkmap = false;
    bool has_itemmap = false;
    TRect itemmap;
    double itemheight = 1.0;
    double itemwidth = 1.0;
    int32_t itemspacing = 10;  // see defaultItemSpacing()
    Array1<int32_t, 3> light = Array1<int32_t, 3>::filled(255);
    Array1<int32_t, 3> lightist = Array1<int32_t, 3>::filled(255);
    Array1<Rfxshape, kMaxFxShapes> fxshape = defaultFxShapes();

    static Array1<Rfxshape, kMaxFxShapes> defaultFxShapes();
};

// Horizontal offset of a room narrower than the screen in a widescreen game:
// (gameWidth - roomWidth) div 2 then, else 0.
int32_t roomWx(bool widescreen, int gameWidth, int roomWidth);

// Item spacing when the room file leaves it empty: 10, or 5 in a game 320 pixels wide.
int32_t defaultItemSpacing(int gameWidth);

// Cell size of the room's walkmap in pixels (fine or coarse by doppelwalkmap).
inline double walkmapCellSize(const Rroom& room, int gameHeight) {
    return walkmapCellSize(room.doppelwalkmap, gameHeight);
}

}  // namespace qm

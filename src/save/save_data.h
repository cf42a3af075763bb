#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/text_objects.h"
#include "world/limits.h"
#include "world/script_records.h"
#include "world/types.h"
#include "world/variables.h"

namespace qm {

// The contents of a save file, line group by line group. The writer fills it from the engine
// and formats it; the reader parses a whole file into it before anything in the engine changes.

// One inventory: item names with their counts.
struct SavedItemCount {
    std::string item;
    int32_t count = 1;
    bool operator==(const SavedItemCount&) const = default;
};
using SavedInventory = std::vector<SavedItemCount>;
using SavedInventories = std::array<SavedInventory, kInventories>;

struct SaveHeader {
    std::string focus;
    std::string previousFocus;
    int32_t room = -1;
    std::optional<int32_t> musicVolume;   // read only when present
    std::optional<int32_t> inventoryPos;  // of the shared inventory 1; read only when present
    int32_t font = 1;
    int32_t screenChange = 0;
    bool textOn = true;
    int32_t textSpeed = 3;
    int64_t offColour = 0;
    bool taskbarOn = false;
    bool taskbarPopup = false;
    std::vector<TimerSlot> timers;  // the running ones, in slot order
    bool inTextScene = false;
    int32_t textSceneLevel = 0;
    std::string textScene;
    SavedInventories shared;
};

// A named script's text-scene rows: [level][row], -1 = not shown yet, 1 on, 0 off.
struct SavedRows {
    std::string script;
    std::array<std::array<int32_t, kTextSceneRows>, kTextSceneLevels> values{};
};

struct SavedFunction {
    std::string name;
    int32_t loopcount = 0;
};

// A text output slot; of `text` only the fields a save holds are meaningful.
struct SavedText {
    int32_t index = 0;
    RTextline text;
};

struct SavedItem {
    std::string name;
    int32_t zustand = 1;
};

using Rgb = std::array<int32_t, 3>;
using StateQueue = std::array<int32_t, kStateQueue>;
using WalkmapBlocks = std::bitset<kWalkmapWidth * kWalkmapHeight>;  // (y - 1) * 192 + (x - 1)

struct SavedRoom {
    std::string name;
    TPoint position;
    TPoint sollpos;
    Rgb light{};
    std::optional<Rgb> lightist;  // read only when present
    WalkmapBlocks blocked;
};

// A room object; the optional fields are applied only when the line holds them.
struct SavedObject {
    std::string room;
    std::string instance;
    int32_t zustand = 0;
    int32_t inst_zustand = -1;
    std::optional<TPoint> sollpos;
    std::optional<TPoint2> position;
    std::optional<Rgb> lightist;
    std::optional<Rgb> lightsoll;
    std::optional<double> movespeed;
    std::optional<int32_t> alphaist;
    std::optional<int32_t> alphasoll;
    StateQueue queue{};
};

struct SavedGroup {
    int32_t number = 0;
    std::string name;
    std::array<std::string, kMaxGroupMembers> objs;
};

struct SavedCharacter {
    std::string instance;
    std::string iswhere;
    double x = 0.0;
    double y = 0.0;
    TPoint walkto;
    int32_t lookto = 0;
    int32_t startdirection = 0;
    int32_t aktion = 0;
    Rgb lightist{};
    Rgb lightsoll{};
    int32_t usefont = -1;
    std::optional<int32_t> charzoom;  // empty: the look's zoom
    std::string walksound;
    int32_t alphaist = 255;
    int32_t alphasoll = 255;
    bool islinked = false;
    std::string linkedto;
    int32_t linkx = 0;
    int32_t linky = 0;
    StateQueue queue{};
    int32_t inventoryPos = 1;
    SavedInventories inventories;
};

// The particle emitter; its fields interleave the arguments of setparticles.
struct SavedParticles {
    bool active = false;            // running
    int32_t spawnInterval = 0;      // 151 - density
    int32_t speed = -1;             // -1: no emitter set up
    int32_t arg4 = 0;               // angle
    int32_t arg6 = 0;               // variation
    int32_t definition = -1;        // object definition index; -1 (and 0) none
    int32_t counterA = 0;           // spawn counter
    int32_t arg5 = 0;               // spin
    int32_t counterB = 0;           // ticks of a fast start still to simulate
    std::array<double, 4> reals{};  // target vx, vy, current vx, vy
};

// A fading overlay: fog, noise and colour noise (fog has no frame counter).
struct SavedOverlay {
    bool on = false;
    int64_t colour = 0;
    int32_t value = 0;
    bool fade = false;
    int32_t counter = 0;
};

struct SavedEffects {
    SavedOverlay fog;
    SavedOverlay noise;
    SavedOverlay colourNoise;
    bool scanlines = false;
    int64_t scanlineColour = 0;
    bool monitor = false;
    int64_t monitorColour = 0;
    int32_t monitorOffset = 0;
    int32_t monitorCounter = 1;
    bool super8 = false;
    int32_t super8Counter = 1;
    bool slowMotion = false;
    int32_t slowMotionValue = 255;
    int32_t slowMotionTarget = 255;
    bool slowMotionFade = false;
    double gameSpeed = 1.0;
    double timerSpeed = 50.0;
    bool flip = false;
    bool mirror = false;
    bool pixelate = false;
    int32_t pixelateLevel = 0;
    bool smoothing = true;
    bool glow = false;
    int64_t glowColour = 0;
    int32_t glowKind = 1;  // 1..5
    bool glowFade = false;
    bool glowFlag = false;
    double glowIntensity = 0.0;
    bool heat = false;
    bool heatFade = false;
    bool motionBlur = false;
    int32_t motionBlurValue = 0;
    bool drugged = false;
    int32_t druggedValue = 0;
    bool underwater = false;
    bool negative = false;
    bool warpspeed = false;
    int32_t warpspeedValue = 60;
};

struct SavedZoom {
    bool classicDark = false;
    bool zoomOn = false;
    std::array<int32_t, 4> zoom{0, 0, 100, 100};  // centre x, centre y, target, current percent
};

struct SavedBolt {
    bool on = false;
    double x1 = 10.0, y1 = 10.0, x2 = 200.0, y2 = 200.0;
    int32_t segments = 5;
    int32_t spread = 20;
    int32_t interval = 2;
    int64_t colour = 0xFFFFFF;
};

struct SaveGame {
    SaveHeader header;
    std::vector<SavedRows> rows;                                      // "t"
    std::vector<RGamebool> booleans;                                  // "b"
    std::vector<Rgameint> variables;                                  // "i"
    std::vector<SavedFunction> functions;                             // "u"
    std::vector<SavedText> texts;                                     // "z"
    std::vector<SavedItem> items;                                     // "m"
    std::vector<SavedRoom> rooms;                                     // "r"
    std::vector<SavedObject> objects;                                 // "o"
    std::vector<SavedGroup> groups;                                   // "g"
    std::vector<SavedCharacter> characters;                           // "c"
    std::optional<SavedParticles> particles;                          // "x"
    std::optional<SavedEffects> effects;                              // "f"
    std::optional<SavedZoom> darkAndZoom;                             // "1"
    std::optional<std::array<SavedBolt, kLightningBolts>> lightning;  // "2"
    std::optional<int32_t> language;                                  // "l"
    std::optional<double> runSpeed;                                   // "d"
    std::optional<std::string> interfaceMode;                         // "3": "cla", "int", "not"
    std::optional<std::string> offAlign;                              // "4"
    bool offRelative = true;                                          // "4", second field
};

}  // namespace qm

#pragma once

#include <array>

#include "world/audio_presets.h"
#include "world/character.h"
#include "world/font.h"
#include "world/globals.h"
#include "world/interface.h"
#include "world/item.h"
#include "world/language.h"
#include "world/limits.h"
#include "world/look.h"
#include "world/media.h"
#include "world/name_cache.h"
#include "world/object_def.h"
#include "world/room.h"
#include "world/scripts.h"
#include "world/settings.h"
#include "world/table.h"
#include "world/textmode.h"
#include "world/variables.h"
#include "world/walkmap.h"

namespace qm {

// All world tables of a running game and the game-wide values. Tables are 1-based (see
// Table); langs is indexed 0 (base language) to 10.
struct World {
    WorldGlobals globals;

    Table<RItem, kMaxItems> items;
    Table<Robj, kMaxObjectDefs> objs;
    Table<Rcharacter, kMaxLooks> looks;
    Table<Rroomchar, kMaxCharacters> chars;
    Table<Rroom, kMaxRooms> rooms;
    Table<Rcutscene, kMaxCutscenes> cutscenes;
    Table<RGamebool, kMaxGameBools> gamebools;
    Table<Rgameint, kMaxGameInts> gameints;
    // Where the scripts found their booleans and variables last (speed only).
    NameCache gameboolNames;
    NameCache gameintNames;
    Table<RGroup, kMaxGroups> groups;

    Rmouse mouse;
    Array1<TActionCommand, kMaxActionCommands> actionCommands;

    Rmediaspeicher images;
    Rmediaspeicher sounds;
    Rmediaspeicher music;
    Rmediaspeicher movies;

    Array1<Rdsp, kMaxDspPresets> dsp;
    std::array<RLang, kMaxLanguages + 1> langs;
    Table<Rfont, kMaxFonts> fonts;
    Rtextmode textmode;
    GameSettings settings;

    // Walkmap cell sizes of this game.
    int gridUnit() const { return GridUnit(globals.GameHeight); }
    double fineGridUnit() const { return FineGridUnit(globals.GameHeight); }
};

}  // namespace qm

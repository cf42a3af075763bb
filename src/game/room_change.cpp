/*
 * Changes the shown room by way of fade-out, empty screen and fade-in. If the screen is not empty,
 * loadRoom only stores a command in PendingRoomCommand and starts the fade-out. screenFadeStep
 * lowers FadeValue until leaveRoom clears up and sets PendingRoomDelay; pendingRoomStep counts
 * that down and runs the command, so that loadRoom comes again, now on an empty screen, and loads
 * the room. A second delay leads to the fade-in, whose first tick runs enterRoom. The steps share
 * engine.room and the tick's ScreenState: voll is a fully visible room, leer an empty screen.
 */
#include "game/room_change.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/script_sounds.h"
#include "audio/sounds.h"
#include "chars/graphics_cache.h"
#include "game/engine.h"
#include "game/load_game.h"
#include "game/loading/asset_extraction.h"
#include "game/particle_steps.h"
#include "game/room_steps.h"
#include "render/image_store.h"
#include "script/brace_index.h"
#include "script/execute.h"
#include "script/find_block.h"
#include "world/lookups.h"
#include "world/media.h"

namespace qm {

namespace {

// One room transition: how the fade-out lowers FadeValue and how the fade-in raises it.
struct Transition {
    std::string_view name;
    int outStep;   // 0: the fade-out ends at once
    int outEnd;    // the fade-out ends when FadeValue is below this
    int outFloor;  // FadeValue never falls below this
    int inStep;    // 0: the room is visible at once
};

// The place in this table is the type number. From 270, fadeblack goes down in 25 ticks (270 - 24
// x 11 = 6, then 0), and shutters in 60, stopping at 90.
constexpr std::array<Transition, 8> kTransitions{{
    {"direct", 0, 0, 0, 0},
    {"fadeblack", 11, 2, 0, 11},
    {"rectangle", 11, 2, 0, 11},
    {"circle", 7, 2, 0, 7},
    {"shutters", 3, 91, 90, 3},
    {"clock", 7, 2, 0, 7},
    {"blend", 5, 1, 0, 8},
    {"blendslow", 5, 1, 0, 3},
}};

// The fade-out step of the blend types when a room change waits for the fade.
constexpr int kBlendOutStepForLoadroom = 50;
// FadeValue set by loadroom of a room while another is visible or fading.
constexpr int kFadeOutStart = 270;
// PendingRoomDelay after a room was loaded: the fade-in starts on the next tick.
constexpr int kDelayAfterLoad = 6;
// PendingRoomDelay after a fade-out: the pending command runs on the fourth following tick.
constexpr int kDelayAfterFadeOut = 5;
// Wait counters that keep the loops of a room that was left from running.
constexpr int kLoopsStopped = 9999;

// The transition of a type; types outside 0..7 change at once like "direct".
const Transition& transitionOf(int type) {
    return type >= 0 && type < static_cast<int>(kTransitions.size()) ? kTransitions[type]
                                                                     : kTransitions[0];
}

const Rroom* currentRoom(const Engine& engine) {
    return engine.world.rooms.stored(engine.world.globals.currentRoom);
}

void requestSnapshot(Engine& engine) {
    engine.room.snapshotWanted = true;
}

void collectSounds(const Rroom& room, TStringList& sounds) {
    sounds.insert(sounds.end(), room.exlist.begin(), room.exlist.end());
    const int last = std::min(room.maxobj, kMaxRoomObjects);
    for (int j = 1; j <= last; ++j) {
        if (const Rroomobj* object = room.objekt.stored(j)) {
            sounds.insert(sounds.end(), object->exlist.begin(), object->exlist.end());
        }
    }
}

// The room's entrance, once at the start of its fade-in: its "enter" block, and its two loop
// blocks set up from the top.
void enterRoom(Engine& engine) {
    const int index = engine.world.globals.currentRoom;
    const Rroom* room = engine.world.rooms.stored(index);
    if (!room) return;
    ScriptState& s = engine.script;
    queueEventBlock(engine, room->skript, "enter");
    // Each loop list is emptied before its block is queued, and its brace index is built
    // afterwards, as the index describes the list as it then stands.
    s.Loop1List.clear();
    queueEventBlock(engine, room->skript, "loop1");
    buildBraceIndex(s.Loop1Braces, s.Loop1List);
    s.loop1Pos = StreamPos{};
    s.Loop2List.clear();
    queueEventBlock(engine, room->skript, "loop2");
    buildBraceIndex(s.Loop2Braces, s.Loop2List);
    s.loop2Pos = StreamPos{};
    s.waits.loop1 = 0;
    s.waits.loop2 = 0;
}

// What happens in the tick the screen has become empty after a fade-out.
void leaveRoom(Engine& engine) {
    World& world = engine.world;
    // Must come before currentRoom is set to -1, as this lookup and the one for the frame images
    // below rely on it.
    queueRoomEvent(engine, world.globals.currentRoom, "exit");

    for (int c = 1; c <= kMaxActiveCharacters; ++c) {
        if (world.chars.get(c).speaktime < 1) continue;
        Rroomchar& ch = world.chars[c];
        ch.speaktime = 0;
        ch.speaktext.clear();
    }
    stopLoopChannels(engine, SoundState::kLoops);
    engine.script.waits.loop1 = kLoopsStopped;
    engine.script.waits.loop2 = kLoopsStopped;

    unloadImagesWithPrefix(engine, "roo");
    if (const Rroom* room = currentRoom(engine)) forgetFrameImages(world, *room);

    engine.interaction.LastHoverId = kNoHover;
    engine.interaction.HoverId = kNoElement;
    engine.interaction.InfoName.clear();

    world.globals.currentRoom = -1;

    // Deferred object states take effect now that no room is shown.
    for (auto [r, room] : world.rooms.records()) {
        const int last = std::min(room.maxobj, kMaxRoomObjects);
        for (int j = 1; j <= last; ++j) {
            const Rroomobj* stored = room.objekt.stored(j);
            // An inst_zustand of -1 means no deferred state. The loop goes through the room
            // records, not only the room just left.
            if (!stored || stored->inst_zustand == -1) continue;
            Rroomobj& object = room.objekt[j];
            object.zustand = object.inst_zustand;
            object.inst_zustand = -1;
        }
    }

    RoomState& r = engine.room;
    // The marker is no command for pendingRoomStep, so it is cleared and the game loaded right
    // here.
    if (r.PendingRoomCommand == kLoadGameMarker) {
        r.PendingRoomCommand.clear();
        loadgame(engine, -1);
    } else if (!r.PendingRoomCommand.empty()) {
        r.PendingRoomDelay = kDelayAfterFadeOut;
    }
}

void fadeInStep(Engine& engine) {
    RoomState& r = engine.room;
    ScreenState& screen = engine.tick.ScreenState;
    if (screen != ScreenState::fadein) return;
    const int type = r.ScreenChangeType;
    // True only in the first fade-in tick, since FadeValue then rises or the fade ends. The type
    // must be the one loadRoom took the start value from; with another, the room's entrance could
    // be missed.
    if (r.FadeValue == fadeInStart(type)) enterRoom(engine);
    const Transition& t = transitionOf(type);
    if (t.inStep == 0 || r.FadeValue >= 255) {
        screen = ScreenState::voll;
    } else {
        // fadeblack climbs from -130 to 255 in 35 steps of 11, and the tick after that makes the
        // screen voll.
        r.FadeValue = std::min(255, r.FadeValue + t.inStep);
    }
}

void fadeOutStep(Engine& engine) {
    RoomState& r = engine.room;
    ScreenState& screen = engine.tick.ScreenState;
    if (screen != ScreenState::fadeout) return;
    const int type = r.ScreenChangeType;
    const Transition& t = transitionOf(type);
    if (t.outStep == 0) {
        screen = ScreenState::leer;
    } else {
        int step = t.outStep;
        // blend and blendslow hurry when a room is waiting: from 270, steps of 50 reach 0 in 6
        // ticks instead of 54.
        if (type > 5 && r.PendingRoomCommand.starts_with("loadroom")) {
            step = kBlendOutStepForLoadroom;
        }
        r.FadeValue = std::max(t.outFloor, r.FadeValue - step);
        if (r.FadeValue < t.outEnd) screen = ScreenState::leer;
    }
    if (screen == ScreenState::leer) leaveRoom(engine);
}

}  // namespace

void resetRoomState(Engine& engine) {
    engine.room = RoomState{};
    engine.room.ScreenChangeType = engine.world.settings.screenChange;
}

// Takes an exact name or one digit: "circle" and "3" both give 3, while "8", "03" and an empty
// text give -1.
int transitionNumber(std::string_view text) {
    for (std::size_t i = 0; i < kTransitions.size(); ++i) {
        if (text == kTransitions[i].name) return static_cast<int>(i);
    }
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '7') return text[0] - '0';
    return -1;
}

std::string_view transitionName(int type) {
    return type >= 0 && type < static_cast<int>(kTransitions.size()) ? kTransitions[type].name
                                                                     : std::string_view{};
}

int fadeInStart(int type) {
    if (type == 4) return 90;
    if (type > 5) return -10;
    return -130;
}

// While a cutscene is being skipped, the command is only noted in lastroom; a later one replaces
// it, so just the last room asked for remains. True tells the caller not to load.
bool deferRoomCommand(Engine& engine, std::string_view commandText) {
    Rcutmode& cut = engine.script.cutmode;
    if (!cut.incutscene || !cut.jumpover) return false;
    cut.lastroom = std::string(commandText);
    return true;
}

void loadRoomUnlessSkipping(Engine& engine, std::string_view room) {
    if (deferRoomCommand(engine, "loadroom (" + std::string(room) + ")")) return;
    loadRoom(engine, room, {});
}

void loadRoom(Engine& engine, std::string_view room, std::string_view transition) {
    RoomState& r = engine.room;
    World& world = engine.world;
    ScreenState& screen = engine.tick.ScreenState;

    if (!transition.empty()) {
        const int type = transitionNumber(transition);
        if (type >= 0) {
            // Meant for this change only: screenFadeStep puts the saved type back once a room is
            // fully visible.
            r.savedChangeType = r.ScreenChangeType;
            r.ScreenChangeType = type;
        }
    }

    const Rroom* shown = currentRoom(engine);
    // During a fade this does not apply: asking for the same room again then starts a new
    // fade-out.
    if (screen == ScreenState::voll && shown && shown->name == room) return;

    if (screen != ScreenState::leer) {
        r.FadeValue = kFadeOutStart;
        if (r.ScreenChangeType > 5) requestSnapshot(engine);
        // The transition is left out: ScreenChangeType holds it already, and naming it again would
        // save the temporary type over the lasting one.
        r.PendingRoomCommand = "loadroom (" + std::string(room) + ")";
        screen = ScreenState::fadeout;
        return;
    }

    // Only for a load that began on an empty screen; one that comes from a pending command asked
    // for its snapshot when the fade-out began.
    if (r.PendingRoomCommand.empty() && r.ScreenChangeType > 5) requestSnapshot(engine);
    r.PendingRoomCommand.clear();
    const int index = findRoom(world, room);
    world.globals.currentRoom = index;
    rebuildParticleBarrier(engine);  // the old room's barrier goes even when no room is found
    if (index < 1) return;
    const Rroom& target = world.rooms.get(index);

    ageCharacterGraphicsCache(engine);  // status "1" becomes "2"

    preloadKnownImages(engine, "roo", roomImageNames(world, target, true));
    TStringList sounds;
    collectSounds(target, sounds);
    if (!sounds.empty()) extractSoundList(engine, sounds);

    // enterRoom waits for exactly this value, and pendingRoomStep turns the delay into the fade-in
    // on its next run.
    r.FadeValue = fadeInStart(r.ScreenChangeType);
    r.PendingRoomDelay = kDelayAfterLoad;
    engine.console.engine("Room loaded \"" + target.name + "\".");
}

void unloadRoom(Engine& engine) {
    RoomState& r = engine.room;
    if (engine.tick.ScreenState != ScreenState::voll) return;
    // The blend types need a room to blend into; fade to black instead.
    if (r.ScreenChangeType > 5) {
        // Comes back only when a room is next fully visible, so until then black fading also
        // serves a load that names no transition.
        r.savedChangeType = r.ScreenChangeType;
        r.ScreenChangeType = 1;
    }
    r.FadeValue = 255;
    // Without a pending command leaveRoom starts no delay, so the screen stays empty after the
    // fade-out.
    r.PendingRoomCommand.clear();
    engine.tick.ScreenState = ScreenState::fadeout;
}

void queueRoomEvent(Engine& engine, int index, std::string_view event) {
    const Rroom* room = engine.world.rooms.stored(index);
    if (room) queueEventBlock(engine, room->skript, event);
}

// A source number wins over the name; -1 covers both an unknown name and a number with no stored
// definition, so callers test for 1 or more.
int objectDefIndex(const World& world, const Rroomobj& object) {
    const int def = object.sourcenum >= 1 ? object.sourcenum : findObjectDef(world, object.source);
    return world.objs.stored(def) ? def : -1;
}

std::vector<std::string> roomImageNames(const World& world, const Rroom& room, bool withParallax) {
    std::vector<std::string> names;
    addImageName(names, room.mainimage);
    if (withParallax) addImageName(names, room.paraimage);
    const int last = std::min(room.maxobj, kMaxRoomObjects);
    for (int j = 1; j <= last; ++j) {
        const Rroomobj* object = room.objekt.stored(j);
        const int def = object ? objectDefIndex(world, *object) : -1;
        if (def >= 1) addFrameImageNames(names, world.objs.get(def));
    }
    return names;
}

void preloadKnownImages(Engine& engine, std::string_view prefix,
                        const std::vector<std::string>& names) {
    std::vector<std::string> known;
    for (const std::string& name : names) {
        if (ImageFileName(engine.world.images, name) != "-1") known.push_back(name);
    }
    if (!known.empty()) preloadImages(engine, prefix, known);
}

// The image numbers sit in the object definitions, so the reset also reaches objects of other
// rooms that share one.
void forgetFrameImages(World& world, const Rroom& room) {
    const int last = std::min(room.maxobj, kMaxRoomObjects);
    for (int j = 1; j <= last; ++j) {
        const Rroomobj* object = room.objekt.stored(j);
        const int def = object ? objectDefIndex(world, *object) : -1;
        if (def < 1) continue;
        Robj& edit = world.objs[def];
        for (int state = 1; state <= kObjectStates; ++state) {
            for (int f = 1; f <= edit.frame.stored(state); ++f) {
                Rframe* frame = edit.frame.at(state, f);
                frame->image1num = kImageUnresolved;
                frame->image2num = kImageUnresolved;
            }
        }
    }
}

// After a fade-out the delay goes 5, 4, 3, 2, 1, and at 1 the command runs. A successful loadRoom
// sets 6, which becomes 5 on the next run and starts the fade-in. The 5 from leaveRoom cannot do
// so, since it is lowered before the test. If no room is found, the delay runs out to 0 and the
// screen stays empty.
void pendingRoomStep(Engine& engine) {
    RoomState& r = engine.room;
    if (r.PendingRoomDelay < 1) return;
    --r.PendingRoomDelay;
    if (r.PendingRoomDelay == 1) {
        // A copy, because loadRoom clears PendingRoomCommand while the command is still being
        // carried out.
        const std::string command = r.PendingRoomCommand;
        ExecuteCommand(engine, command);
    }
    if (r.PendingRoomDelay == 5) {
        engine.tick.ScreenState = ScreenState::fadein;
        r.PendingRoomDelay = 0;
    }
}

void screenFadeStep(Engine& engine) {
    fadeInStep(engine);
    fadeOutStep(engine);
    RoomState& r = engine.room;
    // -1 means nothing is saved. Waiting for voll keeps one type for both the fade-out and the
    // fade-in.
    if (engine.tick.ScreenState == ScreenState::voll && r.savedChangeType != -1) {
        r.ScreenChangeType = r.savedChangeType;
        r.savedChangeType = -1;
    }
}

}  // namespace qm

/*
 * Brings a freshly read game to the point where its first cutscene can start. LoadStartupAssets
 * runs the stages in a fixed order: runtime reset, restart point, music, fonts, then pictures,
 * effect textures and walk sounds. The picture helpers share one pattern: they collect names
 * without duplicates, extract those files into the work folder and then preload them under a
 * prefix for their group.
 */
#include "game/loading/startup_assets.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "audio/script_sounds.h"
#include "chars/walk_sound.h"
#include "data/archive_selection.h"
#include "game/engine.h"
#include "game/loading/asset_extraction.h"
#include "game/loading/font_loader.h"
#include "game/loading/popup_menu_box.h"
#include "game/loading/runtime_reset.h"
#include "render/effect_textures.h"
#include "render/image_store.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "util/text.h"
#include "world/lookups.h"
#include "world/media.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// The dialogue background, when the game uses one.
std::vector<std::string> dialogueBackground(const World& world) {
    // Stays empty when the setting is off, so the callers need no check of their own.
    std::vector<std::string> names;
    if (world.textmode.use_bgimage) addImageName(names, world.textmode.bgimage);
    return names;
}

void loadCursors(Engine& engine) {
    std::vector<std::string> names;
    for (const auto& frames : engine.world.mouse.frame) {
        for (const std::string& name : frames)
            addImageName(names, name);
    }
    // Extraction comes first because preloading needs the files in the work folder.
    extractImages(engine, names);
    preloadImages(engine, "mou", names);
}

// An interface room (taskbar, verb coin, "any" room): every frame picture of the object
// definitions its named objects use, then its background, all under one prefix.
void loadInterfaceRoom(Engine& engine, int roomIndex, std::string_view prefix) {
    const World& world = engine.world;
    const Rroom& room = world.rooms.get(roomIndex);
    std::vector<std::string> names;
    for (const auto& [i, obj] : room.objekt.records()) {
        // Objects without an instance name are passed over, so their pictures are not loaded here.
        if (obj.instance.empty()) continue;
        addFrameImageNames(names, world.objs.get(findObjectDef(world, obj.source)));
    }
    addImageName(names, room.mainimage);
    extractImages(engine, names);
    preloadImages(engine, prefix, names);
}

// Item frames have their own record type, so the names are gathered here rather than through
// addFrameImageNames.
void loadItemPictures(Engine& engine) {
    const World& world = engine.world;
    std::vector<std::string> names;
    for (const auto& [i, item] : world.items.records()) {
        for (int state = 1; state <= kItemStates; ++state) {
            for (int f = 1; f <= item.frame.stored(state); ++f) {
                const RItemFrame& frame = item.frame.get(state, f);
                addImageName(names, frame.image1);
                addImageName(names, frame.image2);
            }
        }
    }
    extractImages(engine, names);

    // One archive pass for the sounds of every item; a sound named twice is asked for once.
    TStringList sounds;
    for (const auto& [i, item] : world.items.records())
        sounds.insert(sounds.end(), item.exlist.begin(), item.exlist.end());
    extractSoundList(engine, sounds);

    preloadImages(engine, "ite", names);
}

// Gives each character whose look names a walk sound that sound's file in the work folder.
// A sound the sound list does not know, or whose file cannot be extracted, leaves the
// character without a walk sound.
void loadWalkSounds(Engine& engine) {
    for (auto [i, c] : engine.world.chars.records()) {
        // Both names must be set: a record without an instance is no placed character, and one
        // without a sound name has nothing to load.
        if (!c.instance.empty() && !c.walksound_name.empty()) loadWalkSound(engine, c);
    }
}

}  // namespace

std::string LoadStartupAssets(Engine& engine, const std::function<void()>& frame) {
    World& world = engine.world;
    GameSettings& settings = world.settings;
    auto stage = [&](const char* status) {
        // The text is set before the callback runs, so that the frame drawn there can show it.
        world.globals.LoadStatusText = status;
        if (frame) frame();
    };

    stage("Setting default values...");
    // Must run before the restart point is saved, which is to hold the state at game start.
    resetRuntimeState(engine);

    stage("Creating Restartpoint...");
    // loadThroughRestartPoint reads this slot back before it loads another one.
    savegame(engine, kRestartSlot);
    // Belongs before the stages below, which put glyph sheets and pictures into the image store.
    freeAllImages(engine);

    stage("Extracting Musicfiles...");
    extractWholeArchive(engine, engine.folders.data / "music.dat", engine.folders.work / "music");

    stage("Loading Fonts...");
    // The one stage whose failure ends start-up; returning here leaves EngineState short of
    // loadingdone.
    if (std::string error = loadGameFonts(engine); !error.empty()) return error;

    stage("Loading mouseicons...");
    // Measures texts in font 1, so it cannot move above the font stage.
    engine.popupMenuBox = computePopupMenuBox(world);
    const std::vector<std::string> background = dialogueBackground(world);
    extractImages(engine, background);
    preloadImages(engine, "tbg", background);
    loadCursors(engine);

    stage("Loading menu images...");
    if (settings.TaskbarOn) {
        // A taskbar room that is not found is skipped, and TaskbarOn keeps its value.
        if (const int room = findRoom(world, settings.taskbarRoom); room > 0)
            loadInterfaceRoom(engine, room, "tas");
    }

    stage("Loading menu images......");
    if (settings.verbCoinOn) {
        // Unlike the taskbar, a verb coin whose room is missing is switched off.
        const int room = findRoom(world, lowerAscii(settings.coinRoom));
        if (room > 0)
            loadInterfaceRoom(engine, room, "coi");
        else
            settings.verbCoinOn = false;
    }

    stage("Loading menu images.........");
    extractImages(engine, dialogueBackground(world));
    if (!world.globals.AnyRoom.empty()) {
        // The index is kept in the globals, and a room is loaded only when it is above 0.
        world.globals.AnyRoomIndex = findRoom(world, world.globals.AnyRoom);
        if (world.globals.AnyRoomIndex > 0)
            loadInterfaceRoom(engine, world.globals.AnyRoomIndex, "any");
    }

    stage("Loading item images...");
    loadItemPictures(engine);

    stage("Creating specialeffect textures...");
    createEffectTextures(engine);

    stage("Loading Walksounds...");
    loadWalkSounds(engine);

    stage("Done!");
    engine.console.engine("Starting first cutscene...");
    engine.console.engine("....................................");
    // Set last, so the state changes only when no stage has returned an error.
    world.globals.EngineState = EngineState::loadingdone;
    return {};
}

}  // namespace qm

#include "game/loading/runtime_reset.h"

#include "audio/script_sounds.h"
#include "game/effect_rules.h"
#include "game/engine.h"
#include "game/particles.h"
#include "script/brace_index.h"
#include "world/lookups.h"

namespace qm {

namespace {

void resetScriptState(Engine& engine) {
    ScriptState& s = engine.script;
    for (Rrecentnum& entry : s.recent)
        entry = Rrecentnum{std::string(kUnsetRecentName), 0};

    s.ActionQueue.clear();
    s.EnterExitQueue.clear();
    s.Loop1List.clear();
    s.Loop2List.clear();
    s.actionColumn = 1;
    s.enterExitColumn = 1;
    s.loop1Pos = StreamPos{};
    s.loop2Pos = StreamPos{};
    s.mainPos = StreamPos{};

    s.functions.fill(Rfunction{});
    s.timers.fill(TimerSlot{});

    // The start cutscene runs first, from its beginning. (Line 1 rather than 0: the readers
    // take both as the first line, but only line 1 is a real position for brace lookups.)
    s.cutmode = Rcutmode{};
    s.cutmode.incutscene = true;
    s.cutmode.name_of_scene = engine.world.globals.startCutscene;
    s.cutmode.position = StreamPos{};
}

void resetTextScene(Rtextmode& textmode) {
    textmode.intextscene = false;
    textmode.zwischen.clear();
    textmode.rows.resetAll();
    textmode.SceneRowTexts = {};
    textmode.SceneFade = 0;
    textmode.SceneFadingIn = false;
    textmode.SceneEnding = false;
    textmode.SceneInputDelay = 0;
}

// Each character stands in the walkmap cell under its position, measured with the cell size of
// its room (the coarse size when no room has that name), and starts at its look's zoom.
void placeCharacters(World& world) {
    for (auto [i, c] : world.chars.records()) {
        Rroomchar* ch = &c;
        if (ch->instance.empty()) continue;
        const int room = findRoom(world, ch->iswhere);
        const double cellSize =
            room > 0 ? walkmapCellSize(world.rooms.get(room), world.globals.GameHeight)
                     : static_cast<double>(world.gridUnit());
        ch->walkto = cellOfPoint(ch->position.x, ch->position.y, 0.0, 0.0, cellSize);
        ch->lastpos = ch->walkto;
        const int32_t zoom = world.looks.get(ch->sourcenum).charzoom;
        ch->charzoom_ist = zoom;
        ch->charzoom_soll = zoom;
    }
}

void findMainScript(Engine& engine) {
    WorldGlobals& g = engine.world.globals;
    g.mainScriptIndex = findCutscene(engine.world, g.mainScript);
    if (g.mainScriptIndex > 0) {
        buildBraceIndex(engine.script.MainBraces,
                        engine.world.cutscenes.get(g.mainScriptIndex).skript);
    }
}

}  // namespace

void resetRuntimeState(Engine& engine) {
    World& world = engine.world;
    resetScriptState(engine);
    world.gameints.clear();
    world.gameintNames.clear();
    world.groups.clear();
    resetTextScene(world.textmode);
    engine.tick.ScreenState = ScreenState::leer;
    resetScreenEffects(engine);
    world.globals.focusCharacter = "none";
    engine.extractedSounds.clear();
    engine.animation.images.fill(-1);
    engine.characters = CharacterState{};
    engine.ui = InterfaceState{};
    engine.texts = TextObjects{};
    engine.inventories = InventoryState{};
    engine.offSpeech = OffScreenSpeech{};
    engine.interaction = Interaction{};
    engine.textInput = TextInput{};
    resetParticles(engine);

    placeCharacters(world);
    findMainScript(engine);
    GameSettings& settings = world.settings;
    if (settings.menuRoomOn && findRoom(world, settings.menuRoom) < 1) settings.menuRoomOn = false;
    extractScriptSounds(engine, world.globals.startCutscene);
}

}  // namespace qm

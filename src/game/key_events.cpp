#include "game/key_events.h"

#include "audio/sounds.h"
#include "game/engine.h"
#include "game/subrooms.h"
#include "game/text_entry.h"
#include "input/builtin_menu.h"
#include "input/console.h"
#include "input/developer_keys.h"
#include "platform/key_codes.h"
#include "render/render_state.h"
#include "video/film_player.h"

namespace qm {

namespace {

bool inGame(const Engine& engine) {
    return engine.world.globals.EngineState == EngineState::ingame;
}

// Escape during a cutscene skips it: waits and speech end, and the cutscene runs to its end at
// the highest tick rate without being drawn.
void startSkip(Engine& engine) {
    Rcutmode& cut = engine.script.cutmode;
    if (cut.jumpover) return;  // already skipping
    engine.script.waits.general = 0;
    cut.jumpover = true;
    for (auto [i, c] : engine.world.chars.records())
        c.speaktime = 0;
    engine.offSpeech.time = 0;
    engine.tick.offSpeechRunning = false;
    stopVoicesAndSounds(engine, SoundState::kVoices, SoundState::kSounds);
}

// The game's own menu room, opened and closed as a subroom.
void toggleMenuRoom(Engine& engine) {
    const GameSettings& settings = engine.world.settings;
    bool& open = engine.tick.MenuRoomOpen;
    if (open) {
        closeSubroom(engine);
        open = false;
    } else if (engine.room.subroom.active) {
        closeSubroom(engine);
    } else {
        closeCoinRoom(engine);
        openSubroom(engine, settings.menuRoom, settings.menuFadeFrames * 20.0);
        open = true;
    }
}

// Escape's roles after text entry and the console: skip a cutscene, or open or close the
// menu (the game's menu room when it has one, else the built-in menu).
void escape(Engine& engine) {
    const Rcutmode& cut = engine.script.cutmode;
    if (cut.incutscene) {
        startSkip(engine);
    } else {
        const Rtextmode& scene = engine.world.textmode;
        const bool menuMayOpen = engine.tick.ScreenState == ScreenState::voll &&
                                 (!scene.intextscene || scene.phase == 2) && engine.ui.MenuEnabled;
        const GameSettings& settings = engine.world.settings;
        if (menuMayOpen && settings.menuRoomOn && !settings.menuRoom.empty()) {
            toggleMenuRoom(engine);
        } else if (menuMayOpen && !engine.menu.confirm) {
            if (engine.tick.MenuOpen)
                closeBuiltinMenu(engine);
            else
                openBuiltinMenu(engine);
        }
    }
    // Escape also ends a film and a movie wait.
    if (engine.film.playing()) stopFilm(engine);
    engine.timing.movieWait = false;
}

}  // namespace

void KeyDown(Engine& engine, int key) {
    if (!inGame(engine)) return;
    // While text is entered the keys edit it and do nothing else.
    if (textEntryKey(engine, key)) return;
    developerKeyDown(engine, key);
    if (key == vk::kEscape && engine.developer.konsole.active) {
        // Escape closes the console and gives the pointer back.
        closeConsole(engine);
        engine.ui.MouseDisabled = false;
        engine.ui.PointerVisible = true;
        return;
    }
    if (key == vk::kEscape) escape(engine);
    // While the console is open the keys are its own.
    if (consoleKeyDown(engine, key)) return;
    if (key < 0 || key > 255 || key == kConsoleKey) return;
    KeyEntry& k = engine.input.keys[key];
    if (!k.held) {
        k.down = true;
        k.held = true;
        k.repeat = 10;
    }
}

void KeyUp(Engine& engine, int key, const RenderState* drawn) {
    if (!inGame(engine)) return;
    developerKeyUp(engine, key, drawn && drawn->InfoMorePages);
    if (key < 0 || key > 255 || key == kConsoleKey) return;
    engine.input.keys[key].held = false;
}

void KeyPress(Engine& engine, char c) {
    if (!inGame(engine)) return;
    if (consoleKeyPress(engine, c)) return;
    if (textEntryChar(engine, c)) return;
    menuKeyPress(engine, c);
}

void pressKey(Engine& engine, int key) {
    KeyDown(engine, key);
    // Keys that type no text still reach the typing handler.
    if (key == vk::kBackspace || key == vk::kEnter || key == vk::kEscape)
        KeyPress(engine, static_cast<char>(key));
}

void consoleLine(Engine& engine, std::string_view line) {
    engine.developer.konsole.zeile = line;
    consoleEnter(engine);
}

}  // namespace qm

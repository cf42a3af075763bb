#pragma once

#include <memory>
#include <random>
#include <string>

#include "audio/mixer.h"
#include "audio/sound_state.h"
#include "chars/character_state.h"
#include "data/archive.h"
#include "data/archive_selection.h"
#include "game/interface_state.h"
#include "game/loading/loader.h"
#include "game/loading/popup_menu_box.h"
#include "game/particle_state.h"
#include "game/room_state.h"
#include "game/text_objects.h"
#include "game/tick_state.h"
#include "game/tick_timing.h"
#include "input/builtin_menu.h"
#include "input/developer_state.h"
#include "input/device_input.h"
#include "input/interaction.h"
#include "input/text_input.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/gamepads.h"
#include "platform/instance_lock.h"
#include "platform/local_clock.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"
#include "render/animation.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/render_targets.h"
#include "render/screen_effects.h"
#include "save/save_state.h"
#include "script/script_state.h"
#include "util/codepage.h"
#include "util/console_log.h"
#include "video/film_state.h"
#include "world/world.h"

namespace qm {

// The one object that owns all state of a running game. A test makes a fresh
// engine, loads a game into it, runs ticks and looks at the state.
struct Engine {
    std::mt19937 random;
    bool developerMode = false;
    // Set when the game was made for another engine version: the window may
    // then close although the game never reached "ingame".
    bool refused = false;
    std::string codepage{kDefaultCodepage};  // of the game's text files
    Folders folders;
    GameIdentity game;
    DisplaySettings display;
    ConsoleLog console;
    World world;
    Archive archive;
    ExtractedSounds extractedSounds;

    ScriptState script;
    TickState tick;
    TickTiming timing;
    FrameState frame;
    DeviceInput input;
    Interaction interaction;
    TextInput textInput;
    InterfaceState ui;  // text and interface switches
    TextObjects texts;  // `textout` slots
    InventoryState inventories;
    OffScreenSpeech offSpeech;
    SoundState sound;         // sound, loop, voice and music slots and their settings
    WindowGeometry geometry;  // where the game shows inside the main window
    std::unique_ptr<Desktop> desktop = std::make_unique<HeadlessDesktop>();
    std::unique_ptr<GamepadReader> gamepads = std::make_unique<ScriptedGamepads>();
    std::unique_ptr<LocalClock> localClock = std::make_unique<SystemLocalClock>();
    std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>();
    std::unique_ptr<Canvas> canvas = std::make_unique<HeadlessCanvas>();
    // Mixes on the sound card once one is attached, else on the game's virtual clock.
    std::unique_ptr<Mixer> audio = std::make_unique<Mixer>();
    // Error boxes of the running game (a missing picture); recorded until a window exists.
    std::unique_ptr<MessageBoxes> messageBoxes = std::make_unique<RecordedMessageBoxes>();

    LoadOutcome loaded;         // what the loader found
    InstanceLock instanceLock;  // held while this process runs the game
    RoomState room;
    CharacterState characters;
    ImageStore images;
    RenderTargets targets;  // created with the render device
    EffectState effects;    // the screen effects and lightning
    Rmovie animation;
    PopupMenuBox popupMenuBox;  // the built-in popup menu's rectangle
    BuiltinMenu menu;           // its slots, entries and question
    SaveState saves;            // a load waiting for the fade-out
    ParticleState particles;    // the emitter, its 500 particles and the room's barrier

    DeveloperState developer;  // the console, the information pages and the hold count
    FilmState film;             // the film over the game
};

}  // namespace qm

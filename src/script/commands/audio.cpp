#include "script/commands/audio.h"

#include "chars/character_basics.h"
#include "chars/walk_sound.h"
#include "game/engine.h"
#include "game/object_rules.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing. The speech
// commands are in speech.cpp.

void fadespeed(Engine&, const Command&) {}
void musicvolume(Engine&, const Command&) {}
void soundvolume(Engine&, const Command&) {}
void speechvolume(Engine&, const Command&) {}
void setwalksound(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    const int slot = name == "none" ? -1 : activeCharacterSlot(engine.world, name);
    setWalkSound(engine, slot, lowerAscii(Expand(engine, ArgField(command.args, 2))));
}
void loopstop(Engine&, const Command&) {}
void loopsound(Engine&, const Command&) {}
void stopsound(Engine&, const Command&) {}
void playsound(Engine&, const Command&) {}
void playmusic(Engine&, const Command&) {}
void stopmusic(Engine& engine, const Command&) {
    stopMusic(engine);
}

void stopMusic(Engine&) {}
void extractsound(Engine&, const Command&) {}
void setdsp(Engine&, const Command&) {}

}  // namespace qm::commands

#include "script/commands/audio.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing. The speech
// commands are in speech.cpp.

void fadespeed(Engine&, const Command&) {}
void musicvolume(Engine&, const Command&) {}
void soundvolume(Engine&, const Command&) {}
void speechvolume(Engine&, const Command&) {}
void setwalksound(Engine&, const Command&) {}
void loopstop(Engine&, const Command&) {}
void loopsound(Engine&, const Command&) {}
void stopsound(Engine&, const Command&) {}
void playsound(Engine&, const Command&) {}
void playmusic(Engine&, const Command&) {}
void stopmusic(Engine&, const Command&) {}
void extractsound(Engine&, const Command&) {}
void setdsp(Engine&, const Command&) {}

}  // namespace qm::commands

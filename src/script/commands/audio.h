/*
 * Declares the script handlers for sound, music, speech and volume. They share one signature,
 * taking the engine to act on and the command with its argument text, and return nothing, so a
 * command that cannot be carried out gives its caller no sign of it.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Sound, music, speech and volume commands.

void fadespeed(Engine& engine, const Command& command);
void musicvolume(Engine& engine, const Command& command);
void soundvolume(Engine& engine, const Command& command);
void speechvolume(Engine& engine, const Command& command);
void setwalksound(Engine& engine, const Command& command);
void offspeech(Engine& engine, const Command& command);
void speech(Engine& engine, const Command& command);
void loopstop(Engine& engine, const Command& command);
void loopsound(Engine& engine, const Command& command);
void stopsound(Engine& engine, const Command& command);
void playsound(Engine& engine, const Command& command);
void playmusic(Engine& engine, const Command& command);
void stopmusic(Engine& engine, const Command& command);
void extractsound(Engine& engine, const Command& command);
void setdsp(Engine& engine, const Command& command);

}  // namespace qm::commands

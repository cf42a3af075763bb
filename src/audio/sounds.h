#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Sound effects and loops. Names are compared in lower case; `effect` names a preset ("" the
// default preset, "off" none). Playing is ignored while a cutscene is skipped.

// Plays a sound from its start in the slot that holds it, or in the next slot of the ring, at
// `volume` percent of the sound volume.
void playSound(Engine& engine, std::string_view name, int volume, std::string_view effect);
// Lets every slot playing `name` end (its silence tail still rings out).
void stopSound(Engine& engine, std::string_view name);

// Loops a sound in a loop slot; a loop already running only takes the new volume.
void loopSound(Engine& engine, std::string_view name, int volume, std::string_view effect);
// Ends every loop of `name` and frees its slot.
void loopStop(Engine& engine, std::string_view name);
// Stops loop slots 1..count at once; the slots keep their names.
void stopLoopChannels(Engine& engine, int count);
// Stops voice slots 1..voices and sound slots 1..sounds at once.
void stopVoicesAndSounds(Engine& engine, int voices, int sounds);

// Volumes in percent; values outside 0..100 are ignored. The sound volume reaches running
// loops at once, the speech volume the next voice.
void setSoundVolume(Engine& engine, int volume);
void setSpeechVolume(Engine& engine, int volume);

// The default effect preset ("off" none); walk sounds take it when it is a reverb, echo or
// chorus.
void setDefaultPreset(Engine& engine, std::string_view name);

}  // namespace qm

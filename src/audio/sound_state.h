#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"

namespace qm {

// The game's sound channels and settings. Channels are mixer handles, 0 for none; each
// pairs the file's decoding with its playback (silence budget, base frequency and effect live
// in the mixer).
struct SoundSlot {
    std::string name;  // lower case
    uint32_t channel = 0;
};

struct LoopSlot {
    std::string name;  // lower case; empty = free
    int32_t requestedVolume = 100;
    uint32_t channel = 0;
};

struct SoundState {
    static constexpr int kSounds = 40;
    static constexpr int kVoices = 20;
    static constexpr int kLoops = 10;
    static constexpr int kFullCrossfade = 1000;  // +1000 slot A only, -1000 slot B only

    Array1<SoundSlot, kSounds> sounds;
    int32_t nextSound = 1;  // the slot the next new sound takes
    Array1<uint32_t, kVoices> voices{};
    int32_t voiceSlot = 0;  // the slot used last; advanced before each use
    Array1<LoopSlot, kLoops> loops;
    int32_t loopSlot = 0;  // the slot used last; advanced before each use

    // Music: two slots that cross-fade, A (index 0) and B (index 1).
    uint32_t music[2] = {0, 0};
    int32_t appliedMusicVolume[2] = {-1, -1};  // the volumes last set, in percent
    std::string currentMusic;                  // lower case
    int32_t crossfade = -100;                  // P
    int32_t crossfadeTarget = -100;            // T
    int32_t musicVolume = 1000;                // Vc, 0..1000
    int32_t musicVolumeTarget = 1000;          // Vt
    int32_t fadeStep = 40;
    double ducking = 1.0;  // D: the music's factor while voices play, 0.28..1

    int32_t soundVolume = 100;   // percent
    int32_t speechVolume = 100;  // percent, for the next voice
    int32_t defaultPreset = 0;   // `Rdsp` index, 0 none
    bool voicePlaying = false;
};

}  // namespace qm

/*
 * Builds the effect a preset asks for. makeSoundEffect first rejects unsupported formats, then
 * picks the class by the preset's typ and copies that type's group of values into a parameter
 * struct. The values go in as they are, since limiting them is left to the effects' constructors.
 */
#include "audio/effects/sound_effect.h"

#include "audio/effects/chorus.h"
#include "audio/effects/distortion.h"
#include "audio/effects/echo.h"
#include "audio/effects/phaser.h"
#include "audio/effects/reverb.h"

namespace qm {

namespace {

// A preset holds six groups of six values; each effect type reads its own group.
float value(const Rdsp& preset, int group, int index) {
    // Groups and indices both count from 1: group 1 index 1 is werte[1], and group 3 index 6 is
    // werte[18]. Element 0 is therefore not reached by the calls below.
    return preset.werte[6 * (group - 1) + index];
}

}  // namespace

std::unique_ptr<SoundEffect> makeSoundEffect(const Rdsp& preset, int sampleRate, int channels) {
    // This has to come before any construction: Phaser has room for two channels only, and Reverb
    // treats every count other than 1 as stereo.
    if (channels != 1 && channels != 2) return nullptr;
    if (sampleRate < kMinEffectRate || sampleRate > kMaxEffectRate) return nullptr;
    switch (preset.typ) {
        case 1: {
            ReverbParams p;
            p.dryMix = value(preset, 1, 1);
            p.wetMix = value(preset, 1, 2);
            p.roomSize = value(preset, 1, 3);
            p.damp = value(preset, 1, 4);
            p.width = value(preset, 1, 5);
            return std::make_unique<Reverb>(p, sampleRate, channels);
        }
        case 2: {
            EchoParams p;
            p.dryMix = value(preset, 2, 1);
            p.wetMix = value(preset, 2, 2);
            p.feedback = value(preset, 2, 3);
            p.delay = value(preset, 2, 4);
            return std::make_unique<Echo>(p, sampleRate, channels);
        }
        case 3: {
            ChorusParams p;
            p.dryMix = value(preset, 3, 1);
            p.wetMix = value(preset, 3, 2);
            p.feedback = value(preset, 3, 3);
            p.minSweep = value(preset, 3, 4);
            p.maxSweep = value(preset, 3, 5);
            p.rate = value(preset, 3, 6);
            return std::make_unique<Chorus>(p, sampleRate, channels);
        }
        case 4: {
            DistortionParams p;
            p.dryMix = value(preset, 4, 1);
            p.wetMix = value(preset, 4, 2);
            p.feedback = value(preset, 4, 3);
            p.volume = value(preset, 4, 4);
            p.drive = value(preset, 4, 5);
            return std::make_unique<Distortion>(p, channels);
        }
        case 5: {
            PhaserParams p;
            p.dryMix = value(preset, 5, 1);
            p.wetMix = value(preset, 5, 2);
            p.feedback = value(preset, 5, 3);
            p.rate = value(preset, 5, 4);
            p.range = value(preset, 5, 5);
            // The preset gives no base frequency, so the struct's default of 100 Hz stays and the
            // range counts octaves up from there.
            return std::make_unique<Phaser>(p, sampleRate, channels);
        }
        default:
            return nullptr;
    }
}

}  // namespace qm

/*
 * Plays background music in two mixer channels and cross-fades between them. playMusic loads a
 * piece into the slot being left and turns crossfadeTarget round; musicStep then moves crossfade
 * and musicVolume toward their targets and sets the slot volumes, multiplied by the factor that
 * duckingStep keeps. These values live in engine.sound, so a call that sets a target returns at
 * once and the fade advances as musicStep is called.
 */
#include "audio/music.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <system_error>

#include "audio/sound_channels.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm {

namespace {

constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kFull = SoundState::kFullCrossfade;
constexpr double kDuckedLevel = 0.28;
constexpr int kUnduckedMinimum = 25;  // volumes below this are not ducked further

bool isStreamType(std::string_view ext) {
    // flac plays too, although the editor does not offer it.
    return ext == "wav" || ext == "mp3" || ext == "mp2" || ext == "mp1" || ext == "ogg" ||
           ext == "flac";
}

bool isModuleType(std::string_view ext) {
    // "sm3" is how game files spell s3m; both are read.
    return ext == "it" || ext == "xm" || ext == "sm3" || ext == "s3m" || ext == "mo3" ||
           ext == "mod" || ext == "umx";
}

void freeSlot(Engine& engine, int slot) {
    engine.audio->free(engine.sound.music[slot]);
    // Zeroing the handle keeps later volume and stop calls from using a channel that was freed.
    engine.sound.music[slot] = 0;
}

// One slot's volume in percent at cross-fade position `p`: its share, the music volume and
// the ducking factor, which never takes a volume below 25 (or below itself when it is lower).
int slotVolume(const SoundState& s, int share) {
    // The share is 0..100 and musicVolume 0..1000, so the division by 1000 gives percent: a share
    // of 50 at volume 800 is 40.
    const int x =
        static_cast<int>(roundHalfEven(static_cast<double>(share) * s.musicVolume / 1000));
    const int ducked = static_cast<int>(roundHalfEven(x * s.ducking));
    // At ducking 0.28, x = 80 gives 22 and is lifted to 25, while x = 10 gives 3 and stays at 10.
    return ducked < kUnduckedMinimum ? std::min(x, kUnduckedMinimum) : ducked;
}

void applySlotVolumes(Engine& engine, bool always) {
    SoundState& s = engine.sound;
    const int p = s.crossfade;
    // The position runs from -1000 to 1000, so each share runs from 0 to 100 and the two mirror
    // each other: p = 500 gives A 75 and B 25.
    const std::array<int, 2> shares{static_cast<int>(roundHalfEven((p + kFull) / 20.0)),
                                    static_cast<int>(roundHalfEven((kFull - p) / 20.0))};
    for (int slot : {kA, kB}) {
        const int v = slotVolume(s, shares[slot]);
        // Without `always`, the mixer is called just for a slot whose rounded percentage has
        // changed.
        if (!always && v == s.appliedMusicVolume[slot]) continue;
        s.appliedMusicVolume[slot] = v;
        engine.audio->setVolume(s.music[slot], static_cast<float>(v) / 100.0f);
    }
}

}  // namespace

void playMusic(Engine& engine, std::string_view name, std::string_view option1,
               std::string_view option2) {
    SoundState& s = engine.sound;
    const std::string key = lowerAscii(name);
    const std::string first = lowerAscii(option1);
    const std::string second = lowerAscii(option2);
    if (key == s.currentMusic && (first.empty() || first == "true")) return;

    // A target of -kFull means B is the slot in use, so the new piece goes to A. Any other target,
    // the starting -100 included, sends it to B. The target turns before the file is opened, so
    // the old piece fades out even when the new one cannot be played.
    int slot = kB;
    if (s.crossfadeTarget == -kFull) {
        slot = kA;
        s.crossfadeTarget = kFull;
    } else {
        s.crossfadeTarget = -kFull;
    }
    freeSlot(engine, slot);
    // Set before the lookup, so that asking again for a piece that failed returns early above
    // instead of turning the cross-fade round once more.
    s.currentMusic = key;  // also when the list lacks it

    const int index = engine.world.music.find(key);
    if (index < 1) return;
    std::string ext = lowerAscii(engine.world.music.get(index).endung);
    // The list may spell the extension with or without its dot; the path below adds one back.
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    const std::filesystem::path file =
        engine.folders.work / "music" / (engine.world.music.get(index).name + "." + ext);
    const bool loop = first != "noloop" && second != "noloop";

    Mixer& mixer = *engine.audio;
    std::string error;
    uint32_t channel = 0;
    if (isStreamType(ext)) {
        channel = mixer.openSound(file, SilenceTail::None, error);
    } else if (isModuleType(ext)) {
        channel = mixer.openModule(file, error);
        // A first option that is not a number, such as "noloop", means order 0, and so does a
        // negative one.
        if (channel)
            mixer.startAtOrder(channel,
                               std::max(0, parseWholeNumber(trimBlanks(first)).value_or(0)));
    } else {
        error = "the engine cannot play ." + ext + " music";
    }
    if (channel == 0) {
        engine.console.add("Cannot play music " + key + ": " + error);
        return;
    }
    s.music[slot] = channel;
    // The channel starts silent, and the recorded 0 agrees with that, so the next musicStep raises
    // it from there.
    s.appliedMusicVolume[slot] = 0;
    mixer.setFrequency(channel,
                       scaledFrequency(mixer.baseFrequency(channel), engine.tick.timerSpeed));
    mixer.setVolume(channel, 0.0f);
    mixer.setLooping(channel, loop);
    mixer.play(channel, false);  // a new channel is at its start, or at the order asked
}

void stopMusic(Engine& engine) {
    SoundState& s = engine.sound;
    engine.script.cutmode.lastmusic.clear();
    s.currentMusic.clear();
    if (skipInProgress(engine)) {
        freeSlot(engine, kA);
        freeSlot(engine, kB);
    } else if (s.crossfadeTarget == -kFull) {
        // The slot in use stays loaded so that it can fade out. With the target at -1000, B is in
        // use: A is freed and the fade runs toward the now empty A.
        freeSlot(engine, kA);
        s.crossfadeTarget = kFull;
    } else if (s.crossfadeTarget == kFull) {
        freeSlot(engine, kB);
        s.crossfadeTarget = -kFull;
    }
}

void setFadeSpeed(Engine& engine, std::string_view value) {
    static constexpr int kSteps[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25, 40, 100, 200};
    const std::string text = lowerAscii(trimBlanks(value));
    int& step = engine.sound.fadeStep;
    if (text.size() > 2 && text.ends_with("ms")) {
        const double ms = parseDecimal(text.substr(0, text.size() - 2)).value_or(0.0);
        // A full fade covers 2000 units, and a tick counts as 20 ms: "500ms" is 25 ticks, so the
        // step is 80. Less than 1 ms, or text that does not parse, finishes the fade in one step.
        // Very long times would round to 0 and never end, hence the minimum of 1.
        step = ms < 1 ? 2000 : static_cast<int>(roundHalfEven(2000.0 / (ms / 20.0)));
        step = std::max(step, 1);
        return;
    }
    const std::optional<int32_t> n = parseWholeNumber(text);
    // The value counts from 1, so 9 picks the ninth entry, a step of 10.
    if (n && *n >= 1 && *n <= 15) step = kSteps[*n - 1];
}

void setMusicVolume(Engine& engine, int volume) {
    if (volume < 0 || volume > 100) return;
    engine.sound.musicVolumeTarget = 10 * volume;
}

void musicStep(Engine& engine) {
    SoundState& s = engine.sound;
    const int step = s.fadeStep;
    if (s.musicVolume != s.musicVolumeTarget) {
        s.musicVolume = s.musicVolume < s.musicVolumeTarget
                            ? std::min(s.musicVolume + step, s.musicVolumeTarget)
                            : std::max(s.musicVolume - step, s.musicVolumeTarget);
        // A finished cross-fade moves by one so that the new volume reaches the slots.
        if (s.crossfade == kFull) s.crossfade = kFull - 1;
        // Being one off the target lets the code below run: it moves the cross-fade back to the
        // end in this same call and sets both volumes.
        if (s.crossfade == -kFull) s.crossfade = -kFull + 1;
    }
    // The cross-fade is at rest here, but the ducking factor may have changed, so the volumes are
    // still compared.
    if (s.crossfade == s.crossfadeTarget) {
        applySlotVolumes(engine, false);
        return;
    }
    s.crossfade = s.crossfade < s.crossfadeTarget ? std::min(s.crossfade + step, s.crossfadeTarget)
                                                  : std::max(s.crossfade - step, s.crossfadeTarget);
    // The slot faded out is stopped, not freed. Its handle stays until playMusic or stopMusic
    // frees the slot.
    if (s.crossfade == s.crossfadeTarget) {
        if (s.crossfadeTarget == kFull) engine.audio->stop(s.music[kB]);
        if (s.crossfadeTarget == -kFull) engine.audio->stop(s.music[kA]);
    }
    applySlotVolumes(engine, true);
}

void duckingStep(Engine& engine) {
    SoundState& s = engine.sound;
    if (!engine.world.settings.musicDucking) return;
    if (s.voicePlaying && s.ducking > kDuckedLevel) {
        // The music drops in about ten ticks and takes about 180 to recover. Below 0.3 the factor
        // goes straight to 0.28, which ends the descent at an exact value.
        s.ducking -= 0.07;
        if (s.ducking < 0.3) s.ducking = kDuckedLevel;
    } else if (!s.voicePlaying && s.ducking < 1.0) {
        s.ducking = std::min(s.ducking + 0.004, 1.0);
    }
}

}  // namespace qm

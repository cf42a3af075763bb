#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/audio_steps.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "game/engine.h"
#include "media.h"
#include "script/execute.h"
#include "temp_dir.h"

namespace qm {
namespace {

constexpr int kFading = 5;

class SoundCommands : public testing::Test {
  protected:
    void SetUp() override {
        engine->folders.work = dir.path();
        std::filesystem::create_directories(dir.path() / "music");
        World& w = engine->world;
        w.fonts[1].fading = kFading;
        w.looks[1].name = "figure";
        w.looks[1].defaultfont = 1;
        Rroomchar& bob = w.chars[1];
        bob.instance = "bob";
        bob.source = "figure";
        bob.sourcenum = 1;
        w.rooms[1].name = "hall";
        w.globals.currentRoom = 1;
    }

    void addSound(const std::string& name, const fixture::Tone& tone = {{440}, 0.05}) {
        engine->world.sounds.append(name, "wav");
        std::ofstream(dir.path() / (name + ".wav"), std::ios::binary) << fixture::encodeWav(tone);
    }
    void addMusic(const std::string& name, const std::string& ext, const std::string& bytes) {
        engine->world.music.append(name, ext);
        std::ofstream(dir.path() / "music" / (name + "." + ext), std::ios::binary) << bytes;
    }
    void addPreset(int i, int typ) {
        engine->world.dsp[i].name = "fx" + std::to_string(typ);
        engine->world.dsp[i].typ = typ;
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    void musicTicks(int n) {
        for (int i = 0; i < n; ++i) {
            speechIdleStep(*engine);
            musicStep(*engine);
        }
    }
    ChannelStatus channel(uint32_t handle) const { return engine->audio->status(handle); }
    SoundState& sound() { return engine->sound; }

    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(SoundCommands, TheSoundRingTakesSlotsInTurnAndReusesANameHeld) {
    for (int i = 1; i <= 41; ++i)
        addSound("s" + std::to_string(i));
    for (int i = 1; i <= 40; ++i)
        run("playsound (S" + std::to_string(i) + ")");
    const uint32_t first = sound().sounds[1].channel;
    EXPECT_TRUE(channel(first).playing);

    run("playsound (s41)");
    EXPECT_EQ(sound().sounds[1].name, "s41") << "the 41st sound takes slot 1";
    EXPECT_EQ(channel(first).file, "") << "the first sound's channel is freed";
    EXPECT_EQ(sound().nextSound, 2);

    // A name held by a slot plays again there, from its start, with the new volume.
    const uint32_t held = sound().sounds[7].channel;
    engine->audio->stopDecoding(held);
    run("soundvolume (50)");
    run("playsound (s7; 80)");
    EXPECT_EQ(sound().sounds[7].channel, held);
    EXPECT_TRUE(channel(held).decoding);
    EXPECT_FLOAT_EQ(channel(held).volume, 0.40f);
    EXPECT_EQ(sound().nextSound, 2);

    run("stopsound (s7)");
    EXPECT_FALSE(channel(held).decoding) << "the sound ends softly";
    EXPECT_TRUE(channel(held).playing);

    run("playsound (nothing)");  // not in the sound list
    EXPECT_EQ(sound().nextSound, 2);
}

TEST_F(SoundCommands, AMissingFileIsSkippedWithAConsoleLine) {
    engine->world.sounds.append("gone", "wav");  // listed, but neither extracted nor archived
    run("playsound (gone)");
    EXPECT_EQ(sound().nextSound, 1);
    EXPECT_TRUE(engine->console.contains("Sound file missing: gone.wav"));
    addSound("broken");
    std::ofstream(dir.path() / "broken.wav") << "not a sound";
    run("playsound (broken)");
    ASSERT_FALSE(engine->console.lines().empty());
    EXPECT_NE(engine->console.lines().back().find("broken.wav"), std::string::npos);
}

TEST_F(SoundCommands, LoopsFollowTheSoundVolumeAndStartAgainInARoomEnteredAgain) {
    addSound("rain");
    run("loopsound (rain; 60)");
    const LoopSlot& loop = sound().loops[1];
    EXPECT_EQ(loop.name, "rain");
    EXPECT_TRUE(channel(loop.channel).looping);
    EXPECT_TRUE(channel(loop.channel).playing);
    EXPECT_FLOAT_EQ(channel(loop.channel).volume, 0.60f);

    run("soundvolume (50)");
    EXPECT_FLOAT_EQ(channel(loop.channel).volume, 0.30f) << "at once";
    run("soundvolume (101)");
    EXPECT_EQ(sound().soundVolume, 50);

    // Leaving the room stops the loop but keeps its slot; the room's enter block starts it again.
    stopLoopChannels(*engine, SoundState::kLoops);
    EXPECT_FALSE(channel(loop.channel).playing);
    run("loopsound (rain; 60)");
    EXPECT_EQ(sound().loopSlot, 1) << "the same slot";
    EXPECT_TRUE(channel(loop.channel).playing);

    run("loopstop (Rain)");
    EXPECT_EQ(loop.name, "");
    EXPECT_FALSE(channel(loop.channel).decoding);
}

TEST_F(SoundCommands, MusicCrossFadesBetweenTwoSlots) {
    const std::string song = fixture::encodeWav({{220}, 1.0, 22050});
    addMusic("first", "wav", song);
    addMusic("second", "ogg", "");  // replaced below: libsndfile writes no ogg here, so a wav
    std::ofstream(dir.path() / "music" / "second.ogg", std::ios::binary) << song;
    run("fadespeed (500ms)");
    EXPECT_EQ(sound().fadeStep, 80);

    run("playmusic (first)");
    const uint32_t b = sound().music[1];
    EXPECT_NE(b, 0u) << "the first music takes slot B";
    EXPECT_EQ(sound().music[0], 0u);
    EXPECT_EQ(sound().crossfadeTarget, -1000);
    EXPECT_TRUE(channel(b).looping);
    musicTicks(12);  // from -100 by 80 per tick
    EXPECT_EQ(sound().crossfade, -1000);
    EXPECT_FLOAT_EQ(channel(b).volume, 1.0f);

    run("playmusic (first)");
    EXPECT_EQ(sound().music[1], b) << "the music that plays is left alone";
    run("playmusic (first; true)");
    EXPECT_EQ(sound().music[1], b);

    run("playmusic (second)");
    const uint32_t a = sound().music[0];
    EXPECT_NE(a, 0u);
    EXPECT_EQ(sound().crossfadeTarget, 1000);
    musicTicks(24);
    EXPECT_LT(sound().crossfade, 1000) << "25 ticks for a whole cross-fade";
    musicTicks(1);
    EXPECT_EQ(sound().crossfade, 1000);
    EXPECT_TRUE(channel(a).playing);
    EXPECT_FALSE(channel(b).playing) << "the slot faded out is stopped";

    run("playmusic (second; noloop)");
    EXPECT_NE(sound().music[1], 0u) << "noloop plays it again, in the other slot";
    EXPECT_FALSE(channel(sound().music[1]).looping);

    run("stopmusic");
    EXPECT_EQ(sound().currentMusic, "");
    EXPECT_EQ(sound().music[0], 0u) << "the slot being left is freed";
    EXPECT_EQ(sound().crossfadeTarget, 1000) << "the music fades out toward it";

    run("playmusic (unknown)");
    EXPECT_EQ(sound().currentMusic, "unknown");
}

TEST_F(SoundCommands, FadeSpeedAndMusicVolume) {
    struct Case {
        const char* value;
        int step;
    } cases[] = {{"500ms", 80}, {"0ms", 2000}, {"2000ms", 20}, {"1", 1},
                 {"9", 10},     {"15", 200},   {"16", 200},    {"x", 200}};
    for (const Case& c : cases) {
        run(std::string("fadespeed (") + c.value + ")");
        EXPECT_EQ(sound().fadeStep, c.step) << c.value;
    }
    run("fadespeed (40ms)");  // a step of 1000
    run("musicvolume (101)");
    EXPECT_EQ(sound().musicVolumeTarget, 1000);
    run("musicvolume (30)");
    EXPECT_EQ(sound().musicVolumeTarget, 300);
    musicTicks(1);
    EXPECT_EQ(sound().musicVolume, 300);
}

TEST_F(SoundCommands, ModuleMusicStartsAtTheOrderGiven) {
    addMusic("tracker", "mod", fixture::encodeModule({0, 0, 428}));
    run("playmusic (tracker; 2)");
    const uint32_t b = sound().music[1];
    ASSERT_NE(b, 0u);
    musicTicks(25);
    std::vector<float> out(2 * 4410);
    engine->audio->mix(out.data(), 4410);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.01f) << "order 2 sounds at once; orders 0 and 1 are silent";
}

TEST_F(SoundCommands, DuckingLowersTheMusicWhileAVoicePlays) {
    addMusic("theme", "wav", fixture::encodeWav({{220}, 1.0, 22050}));
    engine->world.settings.musicDucking = true;
    run("playmusic (theme)");
    musicTicks(30);
    const uint32_t b = sound().music[1];
    sound().voicePlaying = true;
    engine->world.chars[1].speaktime = 1000;  // somebody speaks, so the voice counts
    musicTicks(20);
    EXPECT_DOUBLE_EQ(sound().ducking, 0.28);
    EXPECT_FLOAT_EQ(channel(b).volume, 0.28f);

    struct Case {
        int musicVolume;
        float heard;
    } cases[] = {{20, 0.20f}, {60, 0.25f}};  // low volumes are not ducked below 25
    for (const Case& c : cases) {
        sound().musicVolume = sound().musicVolumeTarget = 10 * c.musicVolume;
        musicTicks(1);
        EXPECT_FLOAT_EQ(channel(b).volume, c.heard) << c.musicVolume;
    }
    sound().musicVolume = sound().musicVolumeTarget = 1000;

    engine->world.chars[1].speaktime = 0;
    musicTicks(1);
    EXPECT_FALSE(sound().voicePlaying);
    musicTicks(200);
    EXPECT_DOUBLE_EQ(sound().ducking, 1.0);
    EXPECT_FLOAT_EQ(channel(b).volume, 1.0f);

    engine->world.settings.musicDucking = false;
    sound().voicePlaying = true;
    engine->world.chars[1].speaktime = 1000;
    musicTicks(5);
    EXPECT_DOUBLE_EQ(sound().ducking, 1.0) << "only games that ask for it duck";
}

TEST_F(SoundCommands, AVoiceSetsTheSpeakingTime) {
    addSound("hello", {{300}, 3.2, 22050});
    run("speechvolume (70)");
    run("speech (bob; Hello; hello; dontwait)");
    const Rroomchar& bob = engine->world.chars[1];
    EXPECT_EQ(bob.speaktime, 160 + 2 * kFading + 15);
    EXPECT_EQ(bob.lastspeech, 1);
    EXPECT_TRUE(sound().voicePlaying);
    const ChannelStatus voice = channel(sound().voices[1]);
    EXPECT_TRUE(voice.playing);
    EXPECT_FLOAT_EQ(voice.volume, 0.70f);

    run("speech (bob; Hello again; hello; dontwait)");
    EXPECT_EQ(bob.lastspeech, 2);
    EXPECT_FALSE(channel(sound().voices[1]).decoding) << "the previous voice ends";

    run("speech (bob; No voice; missing; dontwait)");
    EXPECT_EQ(bob.speaktime, 2 * kFading + 3 * 8 + 50) << "the text's own time";

    run("offspeech (1; 1; Off; hello; dontwait)");
    EXPECT_TRUE(engine->offSpeech.hasVoice);
    EXPECT_EQ(engine->offSpeech.slot, 3);
    EXPECT_EQ(engine->offSpeech.time, 185);
}

TEST_F(SoundCommands, TheDefaultPresetReachesWalkSoundsOfTheFirstThreeTypes) {
    addSound("step");
    for (int typ = 1; typ <= 5; ++typ)
        addPreset(typ, typ);
    run("setwalksound (bob; step)");
    const Rroomchar& bob = engine->world.chars[1];
    ASSERT_TRUE(bob.walksound_on);
    for (int typ = 1; typ <= 5; ++typ) {
        run("setdsp (fx" + std::to_string(typ) + ")");
        EXPECT_EQ(sound().defaultPreset, typ);
        EXPECT_EQ(channel(bob.walksound).effectType, typ <= 3 ? typ : 0) << "type " << typ;
    }
    run("setdsp (off)");
    EXPECT_EQ(sound().defaultPreset, 0);

    // A sound's own effect argument wins over the default; "off" means none.
    addSound("bang");
    run("setdsp (fx2)");
    run("playsound (bang)");
    EXPECT_EQ(channel(sound().sounds[1].channel).effectType, 2);
    run("playsound (bang; 100; fx5)");
    EXPECT_EQ(channel(sound().sounds[1].channel).effectType, 5);
    run("playsound (bang; 100; off)");
    EXPECT_EQ(channel(sound().sounds[1].channel).effectType, 0);

    run("setwalksound (bob; nothing)");
    EXPECT_FALSE(bob.walksound_on);
    EXPECT_EQ(bob.walksound, 0u);
}

TEST_F(SoundCommands, PitchFollowsTheTimerSpeedExceptDuringASkip) {
    addSound("tone", {{440}, 0.5, 22050});
    run("playsound (tone)");
    const uint32_t c = sound().sounds[1].channel;
    EXPECT_FLOAT_EQ(channel(c).volume, 1.0f) << "full volume when none is given";
    struct Case {
        double speed;
        float frequency;
    } cases[] = {{100, 44100}, {200, 55125}, {25, 11025}, {50, 22050}};
    for (const Case& k : cases) {
        engine->tick.timerSpeed = k.speed;
        audioPitchStep(*engine);
        EXPECT_FLOAT_EQ(channel(c).frequency, k.frequency) << k.speed;
        EXPECT_EQ(engine->tick.previousTimerSpeed, k.speed);
    }

    Rcutmode& cut = engine->script.cutmode;
    cut.incutscene = cut.jumpover = true;
    engine->tick.timerSpeed = 10000;
    audioPitchStep(*engine);
    EXPECT_FLOAT_EQ(channel(c).frequency, 22050) << "a skip does not touch the pitch";

    // While skipping, sounds and voices are left out and music waits for the skip's end.
    run("playsound (tone; 50)");
    EXPECT_FLOAT_EQ(channel(c).volume, 1.0f);
    run("playmusic (theme; noloop)");
    EXPECT_EQ(cut.lastmusic, "playmusic (theme; noloop)");
    run("stopmusic");
    EXPECT_EQ(cut.lastmusic, "");
}

}  // namespace
}  // namespace qm

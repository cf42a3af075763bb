/*
 * Pulls blocks of stereo samples out of a Mixer and measures their level, pitch and length, so
 * that playback is checked by numbers. The fixture writes a generated file into a temporary
 * directory, opens it as a channel and calls mix() itself, and the tests count time by the frames
 * they ask for. A channel is opened, then played, then rendered; tests that loop over cases free
 * it before the next one. Output is interleaved left and right, so a sample index is twice the
 * frame number.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "media.h"
#include "temp_dir.h"
#include "world/audio_presets.h"

namespace qm {
namespace {

constexpr int kRate = Mixer::kDefaultRate;

class MixerTest : public testing::Test {
  protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is returned.
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = dir.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // A failure is reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value; the test then goes on with channel 0.
    uint32_t open(const std::filesystem::path& file, SilenceTail tail = SilenceTail::AfterData) {
        std::string error;
        const uint32_t channel = mixer.openSound(file, tail, error);
        EXPECT_NE(channel, 0u) << error;
        return channel;
    }

    // Stereo frames of `seconds` of output.
    std::vector<float> render(double seconds) {
        std::vector<float> out(2 * static_cast<size_t>(std::lround(seconds * kRate)));
        mixer.mix(out.data(), out.size() / 2);
        return out;
    }

    // Seconds of output, in 20 ms buffers, until the channel stops playing (at most `limit`).
    double playingFor(uint32_t channel, double limit) {
        // Rendering is what moves the channel on, so the samples are thrown away and only their
        // length is counted. The answer comes in steps of 20 ms and can overshoot the true end by
        // nearly one buffer.
        double t = 0;
        while (mixer.playing(channel) && t < limit) {
            render(0.02);
            t += 0.02;
        }
        return t;
    }

    test::TempDir dir;
    Mixer mixer;
};

// `from` and `to` count single samples, not frames, so callers double a frame number. `to` is cut
// to the buffer size, and an empty range gives 0.
float peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        p = std::max(p, std::abs(samples[i]));
    return p;
}

// Sign changes of the left channel: twice the frequency of a pure tone per second.
int signChanges(const std::vector<float>& stereo) {
    int n = 0;
    // Zero counts as positive, so silence gives 0. Half a second at 441 Hz gives 441 * 2 * 0.5 =
    // 441 changes.
    for (size_t i = 2; i < stereo.size(); i += 2)
        n += (stereo[i - 2] < 0) != (stereo[i] < 0);
    return n;
}

TEST_F(MixerTest, AtItsOwnRateAFilePlaysUnchangedOnBothSides) {
    // The file has the mixer's own rate, so no resampling alters the samples and they can be
    // compared one by one.
    const fixture::Tone tone{{440}, 0.2, kRate, 0.5};
    const uint32_t c = open(write("a.wav", fixture::encodeWav(tone)));
    mixer.play(c, true);
    const std::vector<float> out = render(0.1);
    // The file's own 16-bit samples, as the decoder scales them.
    const std::string wav = fixture::encodeWav(tone);
    for (size_t i = 0; i < out.size() / 2; i += 97) {
        // The sample data starts after the 44-byte WAV header, two bytes a mono sample, low byte
        // first. Only the high byte carries the sign: bytes 0x00 and 0xC0 give -64 * 256 + 0 =
        // -16384, or -0.5.
        const auto lo = static_cast<unsigned char>(wav[44 + 2 * i]);
        const auto hi = static_cast<signed char>(wav[44 + 2 * i + 1]);
        const float expected = static_cast<float>(hi * 256 + lo) / 32768.0f;
        ASSERT_NEAR(out[2 * i], expected, 1e-6) << "frame " << i;
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
    }
}

TEST_F(MixerTest, PlaybackEndsAfterTheSilenceBudget) {
    // A half-second file, and 8 seconds of silence as the game sets them up.
    struct Case {
        const char* what;
        SilenceTail tail;
        double stopDecodingAt;  // < 0: the file plays to its end
        double ends;
    } cases[] = {
        {"sound: the file, then 8 seconds", SilenceTail::AfterData, -1, 8.5},
        {"loop: the same, its last piece dropped", SilenceTail::WholeBuffer, -1, 8.5},
        {"music: no tail", SilenceTail::None, -1, 0.5},
        {"stopped after 0.2 s: 8 seconds from there", SilenceTail::AfterData, 0.2, 8.2},
    };
    for (const Case& k : cases) {
        const uint32_t c = open(write("half.wav", fixture::encodeWav({{300}, 0.5, 22050})), k.tail);
        mixer.setSilenceBudget(c, mixer.bytesOfSeconds(c, 8.0));
        // Bytes are counted at the file's own rate, not the output rate: 8 seconds * 22050 samples
        // * 4 bytes = 705600.
        EXPECT_EQ(mixer.bytesOfSeconds(c, 8.0), 8 * 22050 * 4) << "mono float";
        mixer.play(c, true);
        double t = 0;
        if (k.stopDecodingAt >= 0) {
            // The time already rendered is part of the total: 0.2 s before decoding stops and 8 s
            // of silence after it make 8.2.
            render(k.stopDecodingAt);
            mixer.stopDecoding(c);
            t = k.stopDecodingAt;
        }
        // The limit of 20 s lies well above the longest expected end, 8.5 s, so a channel that
        // never stops fails the comparison instead of hanging the test.
        t += playingFor(c, 20);
        EXPECT_NEAR(t, k.ends, 0.05) << k.what;
        mixer.free(c);
    }
}

TEST_F(MixerTest, FrequencySetsThePitchAndTheSpeed) {
    const uint32_t c = open(write("tone.wav", fixture::encodeWav({{441}, 2.0, 22050})));
    mixer.play(c, true);
    const int base = signChanges(render(0.5));
    EXPECT_NEAR(base, 441, 4);
    mixer.setFrequency(c, 2 * mixer.baseFrequency(c));
    render(0.02);  // the change takes hold
    EXPECT_NEAR(signChanges(render(0.5)), 2 * base, 8) << "an octave higher";
    // 1.54 of the file's 2 seconds have played in 1.02 seconds; the rest takes half its time.
    EXPECT_NEAR(playingFor(c, 5), 0.46 / 2, 0.03) << "and twice as fast";
}

TEST_F(MixerTest, StopLoopVolumeAndPause) {
    const uint32_t c = open(write("short.wav", fixture::encodeWav({{500}, 0.1, 22050, 0.8})));
    // The file lasts 0.1 s and the next render takes ten times that, so sound afterwards can come
    // only from looping.
    mixer.setLooping(c, true);
    mixer.play(c, true);
    render(1.0);
    EXPECT_GT(peak(render(0.1)), 0.7f) << "a looping file plays on";

    mixer.setVolume(c, 0.25f);
    render(0.05);  // the volume glides over one buffer
    // The tone's amplitude is 0.8, so a volume of 0.25 leaves a peak of 0.2. The bound of 0.15
    // after the pause rests on the same figure.
    EXPECT_NEAR(peak(render(0.1)), 0.25f * 0.8f, 0.02);

    mixer.setPaused(true);
    EXPECT_EQ(peak(render(0.1)), 0.0f);
    mixer.setPaused(false);
    EXPECT_GT(peak(render(0.1)), 0.15f);

    mixer.stop(c);
    EXPECT_EQ(peak(render(0.1)), 0.0f) << "a stop is at once";
    EXPECT_FALSE(mixer.playing(c));
}

TEST_F(MixerTest, EffectsRingOnInTheSilenceTail) {
    // A 50 ms note; what follows it is the channel's silence.
    Rdsp echo{"echo", 2, {}};
    // The effects share one layout of the array, each with its own part: here 7 to 10 for the
    // echo, 1 to 3 for the reverb, 13 and 14 for the chorus.
    echo.werte[7] = 1.0f;   // dry
    echo.werte[8] = 0.5f;   // wet
    echo.werte[9] = 0.0f;   // feedback
    echo.werte[10] = 0.2f;  // delay, seconds
    Rdsp reverb{"hall", 1, {}};
    reverb.werte[1] = 1.0f;
    reverb.werte[2] = 1.0f;
    reverb.werte[3] = 0.8f;
    Rdsp chorus{"chorus", 3, {}};
    chorus.werte[13] = 1.0f;
    chorus.werte[14] = 0.5f;
    struct Case {
        const Rdsp* preset;
        bool tail;
    } cases[] = {{nullptr, false}, {&echo, true}, {&reverb, true}, {&chorus, false}};
    const std::filesystem::path file = write("note.wav", fixture::encodeWav({{600}, 0.05, kRate}));
    for (const Case& k : cases) {
        const uint32_t c = open(file);
        mixer.setSilenceBudget(c, mixer.bytesOfSeconds(c, 8.0));
        mixer.setEffect(c, k.preset);
        EXPECT_EQ(mixer.status(c).effectType, k.preset ? k.preset->typ : 0);
        mixer.play(c, true);
        const std::vector<float> out = render(0.5);
        const char* name = k.preset ? k.preset->name.c_str() : "none";
        const size_t at = [](double s) { return 2 * static_cast<size_t>(s * kRate); }(0.1);
        EXPECT_EQ(peak(out, at, out.size()) > 1e-3f, k.tail) << name;
        // These frame numbers assume 44100 Hz. The note fills the first 2205 frames; its echo
        // starts 0.2 * 44100 = 8820 frames after it and ends at 11025. The silent window from 2700
        // to 8800 keeps clear of both.
        if (k.preset == &echo) {
            // The note again after 0.2 seconds, at half its level; nothing between.
            EXPECT_LT(peak(out, 2 * 2700, 2 * 8800), 1e-6f);
            EXPECT_NEAR(peak(out, 2 * 8820, 2 * 11025), 0.5f * peak(out, 0, 2 * 2205), 0.02f);
        }
        mixer.free(c);
    }
}

TEST_F(MixerTest, TrackerMusicStartsAtTheOrderAsked) {
    // Orders 0 and 1 are silent patterns; order 2 plays a note at once.
    const std::filesystem::path file = write("song.mod", fixture::encodeModule({0, 0, 428}));
    // Order 0 is the control: half a second from there stays silent, so sound with order 2 shows
    // that the start position was honoured.
    for (int order : {0, 2}) {
        std::string error;
        const uint32_t c = mixer.openModule(file, error);
        // A refused module is silent too and could pass as order 0, so the test stops here.
        ASSERT_NE(c, 0u) << error;
        mixer.startAtOrder(c, order);
        mixer.play(c, false);
        EXPECT_EQ(peak(render(0.5)) > 0.01f, order == 2) << "order " << order;
        mixer.free(c);
    }
}

TEST_F(MixerTest, SoundFilesOfEveryKindPlay) {
    // One second of a 441 Hz tone, written in each format libsndfile can write here (mp2 and
    // mp1 are read by the same MPEG decoder as mp3).
    struct Case {
        const char* name;
        int format;
    } cases[] = {{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                 {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                 {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                 {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    std::vector<float> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            0.3f * static_cast<float>(std::sin(2 * M_PI * 441 * static_cast<double>(i) / 22050));
    for (const Case& c : cases) {
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = c.format;
        const std::filesystem::path file = dir.path() / c.name;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr) << c.name << ": " << sf_strerror(nullptr);
        sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
        // Closing writes out what is still buffered and completes the header, so it has to come
        // before the mixer opens the file.
        sf_close(out);

        const uint32_t channel = open(file);
        EXPECT_EQ(mixer.baseFrequency(channel), 22050.0f) << c.name;
        // Lossy formats such as mp3 may pad the ends, so the length is compared with a wide
        // margin.
        EXPECT_NEAR(mixer.seconds(channel), 1.0, 0.1) << c.name;
        mixer.play(channel, true);
        render(0.1);
        EXPECT_NEAR(signChanges(render(0.5)), 441, 10) << c.name;
        mixer.free(channel);
    }
}

TEST_F(MixerTest, FilesThatCannotBeDecodedAreRefused) {
    std::string error;
    // The name and the first bytes look like a WAV, but no valid chunks follow, so the refusal has
    // to come from reading the contents.
    EXPECT_EQ(mixer.openSound(write("bad.wav", "RIFF????WAVEjunk"), SilenceTail::AfterData, error),
              0u);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(mixer.openModule(write("bad.xm", "Extended Module: nothing"), error), 0u);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(mixer.openSound(dir.path() / "missing.ogg", SilenceTail::AfterData, error), 0u);
    mixer.play(12345, true);  // no such channel: nothing happens
    EXPECT_FALSE(mixer.playing(12345));
}

}  // namespace
}  // namespace qm

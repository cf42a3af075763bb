#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/effects/chorus.h"
#include "audio/effects/distortion.h"
#include "audio/effects/echo.h"
#include "audio/effects/phaser.h"
#include "audio/effects/reverb.h"
#include "audio/effects/sound_effect.h"

namespace qm {
namespace {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

// A preset of type `typ` whose own group (group `typ`) starts with `values`.
Rdsp preset(int typ, const std::vector<float>& values) {
    Rdsp p;
    p.typ = typ;
    int v = 1;
    for (float x : values)
        p.werte[6 * (typ - 1) + v++] = x;
    return p;
}

std::unique_ptr<SoundEffect> make(const Rdsp& p, int channels, int rate = kRate) {
    auto effect = makeSoundEffect(p, rate, channels);
    EXPECT_NE(effect, nullptr);
    return effect;
}

// Runs `in` through the effect in mixer-sized blocks.
Samples render(SoundEffect& effect, Samples in, int channels, size_t block = 512) {
    const size_t frames = in.size() / channels;
    for (size_t f = 0; f < frames; f += block)
        effect.process(in.data() + f * channels, std::min(block, frames - f));
    return in;
}

// A sine of `hz` on every channel, the right channel a little detuned so that channels differ.
Samples tone(double hz, double seconds, int channels, float amplitude = 0.5f) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    Samples s(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double phase = 2.0 * std::numbers::pi * hz * (1.0 + 0.01 * c) * f / kRate;
            s[f * channels + c] = amplitude * static_cast<float>(std::sin(phase));
        }
    }
    return s;
}

Samples silence(double seconds, int channels) {
    return Samples(static_cast<size_t>(seconds * kRate) * channels, 0.0f);
}

float peak(const Samples& s, size_t from = 0) {
    float m = 0.0f;
    for (size_t i = from; i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i]));
    return m;
}

struct EffectCase {
    const char* name;
    int typ;
    std::vector<float> values;
    bool tail;  // rings on after the input ends
};

// One lively preset per type, with feedback where the type has it.
const EffectCase kCases[] = {
    {"reverb", 1, {1.0f, 1.0f, 0.8f, 0.5f, 1.0f}, true},
    {"echo", 2, {1.0f, 0.5f, 0.5f, 0.1f}, true},
    {"chorus", 3, {1.0f, 0.5f, 0.5f, 5.0f, 15.0f, 1.0f}, false},
    {"distortion", 4, {0.0f, 1.0f, 0.5f, 1.0f, 3.0f}, false},
    {"phaser", 5, {0.5f, 0.5f, 0.7f, 1.0f, 4.0f}, false},
};

TEST(AudioEffects, AfterTheInputEndsOnlyReverbAndEchoRingOn) {
    for (const EffectCase& c : kCases) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " channels " << channels);
            auto effect = make(preset(c.typ, c.values), channels);
            EXPECT_EQ(peak(render(*effect, silence(0.5, channels), channels)), 0.0f)
                << "silence before any sound";
            render(*effect, tone(440.0, 0.25, channels), channels);
            const Samples soon = render(*effect, silence(0.2, channels), channels);
            if (c.tail) {
                EXPECT_GT(peak(soon), 0.01f);
            } else {
                render(*effect, silence(2.0, channels), channels);
                EXPECT_EQ(peak(render(*effect, silence(0.1, channels), channels)), 0.0f)
                    << "exact zeros once the state has died away";
            }
        }
    }
}

TEST(AudioEffects, DryOnlyPassesTheInputThrough) {
    for (const EffectCase& c : kCases) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " channels " << channels);
            std::vector<float> values = c.values;
            values[0] = 1.0f;
            values[1] = 0.0f;
            const Samples in = tone(300.0, 0.5, channels);
            const Samples out = render(*make(preset(c.typ, values), channels), in, channels);
            for (size_t i = 0; i < in.size(); ++i)
                ASSERT_NEAR(out[i], in[i], 1e-6f) << "sample " << i;
        }
    }
}

TEST(AudioEffects, BlockSizeDoesNotChangeTheOutput) {
    for (const EffectCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Samples in = tone(300.0, 0.5, 2);
        const Samples whole = render(*make(preset(c.typ, c.values), 2), in, 2, in.size());
        const Samples pieces = render(*make(preset(c.typ, c.values), 2), in, 2, 37);
        EXPECT_EQ(whole, pieces);
    }
}

TEST(AudioEffects, UnknownTypOrUnsupportedFormatGivesNoEffect) {
    struct Case {
        int typ;
        int rate;
        int channels;
    };
    for (const Case& c :
         {Case{0, kRate, 2}, Case{6, kRate, 2}, Case{-1, kRate, 1}, Case{1, kRate, 0},
          Case{2, kRate, 3}, Case{3, 0, 2}, Case{4, -44100, 2}, Case{5, 100000000, 2}}) {
        Rdsp p;
        p.typ = c.typ;
        p.werte.fill(0.5f);
        EXPECT_EQ(makeSoundEffect(p, c.rate, c.channels), nullptr)
            << "typ " << c.typ << " rate " << c.rate << " channels " << c.channels;
    }
}

TEST(AudioEffects, WildPresetValuesStayFiniteAndBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Loud noise, then silence for the tails.
    Samples in(static_cast<size_t>(2 * kRate) * 2);
    uint32_t seed = 1;
    for (float& s : in) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / float(1 << 23) - 1.0f;
    }
    in.resize(in.size() + static_cast<size_t>(kRate) * 2, 0.0f);
    for (int typ = 1; typ <= 5; ++typ) {
        for (float fill : {nan, inf, -inf, 1e30f, -1e30f, 1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "typ " << typ << " every value " << fill);
            Rdsp p;
            p.typ = typ;
            p.werte.fill(fill);
            const Samples out = render(*make(p, 2), in, 2);
            for (float s : out)
                ASSERT_TRUE(std::isfinite(s));
            EXPECT_LT(peak(out), 200.0f);
        }
    }
}

TEST(AudioEffects, NanPresetValuesActAsTheDefaults) {
    using Make = std::function<std::unique_ptr<SoundEffect>()>;
    const Make defaults[] = {
        [] { return std::make_unique<Reverb>(ReverbParams{}, kRate, 2); },
        [] { return std::make_unique<Echo>(EchoParams{}, kRate, 2); },
        [] { return std::make_unique<Chorus>(ChorusParams{}, kRate, 2); },
        [] { return std::make_unique<Distortion>(DistortionParams{}, 2); },
        [] { return std::make_unique<Phaser>(PhaserParams{}, kRate, 2); },
    };
    const Samples in = tone(220.0, 0.5, 2);
    for (int typ = 1; typ <= 5; ++typ) {
        SCOPED_TRACE(testing::Message() << "typ " << typ);
        Rdsp p;
        p.typ = typ;
        p.werte.fill(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(render(*make(p, 2), in, 2), render(*defaults[typ - 1](), in, 2));
    }
}

TEST(AudioEffects, EchoRepeatsAfterWholeFramesOfDelay) {
    struct Case {
        int rate;
        float delay;
        float feedback;
        size_t frames;       // the delay in frames
        float usedFeedback;  // after clamping
    };
    const Case cases[] = {
        {44100, 0.01f, 0.5f, 441, 0.5f},
        {8000, 0.0123f, -0.5f, 98, -0.5f},     // 98.4 frames round down
        {8000, 0.0124f, 1.0f, 99, 0.99f},      // 99.2 frames; full feedback still decays
        {44100, 0.0f, 0.25f, 44, 0.25f},       // the shortest delay, 1 ms
        {22050, 9.0f, -1.0f, 132300, -0.99f},  // the longest, 6 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s at " << c.rate << " Hz");
        auto echo = make(preset(2, {1.0f, 0.5f, c.feedback, c.delay}), 2, c.rate);
        Samples s(2 * (3 * c.frames + 10), 0.0f);
        s[0] = 1.0f;  // an impulse on the left channel only
        echo->process(s.data(), s.size() / 2);
        for (size_t f = 0; f < s.size() / 2; ++f) {
            float left = 0.0f;
            if (f == 0) left = 1.0f;
            if (f == c.frames) left = 0.5f;
            if (f == 2 * c.frames) left = 0.5f * c.usedFeedback;
            if (f == 3 * c.frames) left = 0.5f * c.usedFeedback * c.usedFeedback;
            ASSERT_FLOAT_EQ(s[2 * f], left) << "frame " << f;
            ASSERT_EQ(s[2 * f + 1], 0.0f) << "frame " << f << " right";
        }
    }
}

TEST(AudioEffects, ChorusDelaysBetweenTheSweepLimits) {
    // With the sweep standing still the left channel sits mid-sweep and the right channel,
    // a quarter cycle ahead, at the longest delay. A fractional delay splits the impulse.
    // At 8000 Hz a millisecond is 8 frames.
    struct Case {
        float minMs;
        float maxMs;
        double leftFrames;
        double rightFrames;
    };
    const Case cases[] = {
        {10.0f, 10.0f, 80.0, 80.0},
        {20.3125f, 10.0f, 121.25, 162.5},  // limits given the wrong way round
        {0.0f, 0.0f, 1.0, 1.0},            // below one frame acts as one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minMs << ".." << c.maxMs << " ms");
        auto chorus = make(preset(3, {0.0f, 1.0f, 0.0f, c.minMs, c.maxMs, 0.0f}), 2, 8000);
        Samples s(2 * 200, 0.0f);
        s[0] = 1.0f;
        s[1] = 1.0f;
        chorus->process(s.data(), 200);
        for (int ch : {0, 1}) {
            const double d = ch == 0 ? c.leftFrames : c.rightFrames;
            const size_t whole = static_cast<size_t>(d);
            const float frac = static_cast<float>(d - whole);
            Samples expected(200, 0.0f);
            expected[whole] += 1.0f - frac;
            expected[whole + 1] += frac;
            for (size_t f = 0; f < 200; ++f)
                ASSERT_NEAR(s[2 * f + ch], expected[f], 1e-6f) << "channel " << ch << " " << f;
        }
    }
}

TEST(AudioEffects, PhaserCancelsAtItsBreakFrequency) {
    // Six all-passes each shift the base frequency by -90 degrees: -540 degrees in all, so at
    // equal dry and wet mixes a standing sweep (range 0) cancels a 100 Hz tone.
    struct Case {
        double hz;
        bool cancelled;
    };
    for (const Case& c : {Case{100.0, true}, Case{1000.0, false}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz");
        auto phaser = make(preset(5, {0.5f, 0.5f, 0.0f, 0.0f, 0.0f}), 1);
        const Samples out = render(*phaser, tone(c.hz, 1.0, 1), 1);
        const float level = peak(out, out.size() / 2);
        if (c.cancelled)
            EXPECT_LT(level, 0.01f);
        else
            EXPECT_GT(level, 0.3f);
    }
}

TEST(AudioEffects, ReverbWithoutWidthGivesTheSameTailOnBothSides) {
    for (float width : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        auto reverb = make(preset(1, {0.0f, 1.0f, 0.7f, 0.3f, width}), 2);
        Samples in = tone(330.0, 0.3, 2);
        in.resize(in.size() + static_cast<size_t>(kRate), 0.0f);
        const Samples out = render(*reverb, in, 2);
        bool same = true;
        for (size_t f = 0; f < out.size() / 2; ++f)
            same = same && out[2 * f] == out[2 * f + 1];
        EXPECT_EQ(same, width == 0.0f);
        EXPECT_GT(peak(out), 0.01f);
    }
}

// The level of harmonic `k` of a 441 Hz tone (100 frames a period) in the left channel.
double harmonic(const Samples& s, int k) {
    double re = 0.0;
    double im = 0.0;
    const size_t frames = s.size() / 2;
    for (size_t f = 0; f < frames; ++f) {
        const double w = 2.0 * std::numbers::pi * k * f / 100.0;
        re += s[2 * f] * std::cos(w);
        im += s[2 * f] * std::sin(w);
    }
    return 2.0 * std::hypot(re, im) / frames;
}

TEST(AudioEffects, DistortionClipsHarderWithMoreDrive) {
    const Samples in = tone(441.0, 100 * 100.0 / kRate, 2, 1.0f);  // 100 whole periods
    double lastRatio = -1.0;
    for (float drive : {0.0f, 1.0f, 2.5f, 5.0f}) {
        SCOPED_TRACE(testing::Message() << "drive " << drive);
        const float volume = 0.8f;
        const Samples out = render(*make(preset(4, {0.0f, 1.0f, 0.0f, volume, drive}), 2), in, 2);
        EXPECT_LE(peak(out), volume);
        const double ratio = harmonic(out, 3) / harmonic(out, 1);
        EXPECT_GT(ratio, lastRatio);
        lastRatio = ratio;
    }
    EXPECT_GT(lastRatio, 0.25) << "near a square wave, whose third harmonic is a third";
}

}  // namespace
}  // namespace qm

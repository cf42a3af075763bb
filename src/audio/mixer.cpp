/*
 * Plays many decoded files at once into one stereo buffer. mix asks each audible channel's
 * resampler for output frames; the resampler draws source frames through Channel::pull, which
 * reads the decoder, adds the silence tail and runs the effect, and mix then applies the volume
 * and sums. The game's calls only change fields that the next mix picks up, under the same lock.
 * Objects that are slow to make or destroy are handled outside that lock, so that the audio thread
 * does not wait for them.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/decoder.h"
#include "audio/effects/sound_effect.h"
#include "audio/resampler.h"
#include "world/audio_presets.h"

namespace qm {

namespace {

constexpr size_t kMixChunk = 1024;  // frames rendered per channel at a time

}  // namespace

struct Mixer::Channel {
    // Members initialize in declaration order, and the resampler and base read the decoder member,
    // frequency reads base. Moving these fields around would read them before they are set.
    Channel(std::filesystem::path path, std::unique_ptr<Decoder> d, SilenceTail t)
        : file(std::move(path)),
          decoder(std::move(d)),
          tail(t),
          resampler(decoder->channels()),
          base(static_cast<float>(decoder->sampleRate())),
          frequency(base) {}

    int channels() const { return decoder->channels(); }
    int64_t bytesPerFrame() const { return channels() * static_cast<int64_t>(sizeof(float)); }

    // The playback side's source: the file while it is read, then the silence budget. Fewer
    // frames than wanted end the playback. Effects see the silence too, so their tails ring.
    size_t pull(float* into, size_t wanted) {
        size_t got = 0;
        if (decoding) {
            got = decoder->read(into, wanted);
            // A short read counts as the end of the file. From then on the decoder is left alone
            // until a rewind sets the flag again.
            if (got < wanted) decoding = false;
        }
        size_t total = got;
        if (!decoding && tail != SilenceTail::None) {
            // With 1024 frames wanted, 300 read and budget for 100, AfterData gives 400 frames:
            // the data, then silence. WholeBuffer overwrites the data and gives just the 100
            // silent ones.
            const size_t start = tail == SilenceTail::WholeBuffer ? 0 : got;
            // The budget is in bytes of float samples and only whole frames are spent: 4096 bytes
            // in stereo are 512 frames. A negative budget counts as empty.
            const size_t silence = std::min<size_t>(
                wanted - start,
                static_cast<size_t>(std::max<int64_t>(budget, 0) / bytesPerFrame()));
            std::memset(into + start * channels(), 0, silence * channels() * sizeof(float));
            budget -= static_cast<int64_t>(silence) * bytesPerFrame();
            total = start + silence;
        }
        // The effect runs before resampling, so it works at the file's own rate and its sound
        // shifts with the channel's pitch.
        if (effect) effect->process(into, total);
        return total;
    }

    std::filesystem::path file;
    std::unique_ptr<Decoder> decoder;
    SilenceTail tail;
    Resampler resampler;
    std::unique_ptr<SoundEffect> effect;
    int effectType = 0;
    float base;
    float frequency;
    float volume = 1.0f;
    float heard = 1.0f;  // the volume of the last frame mixed; changes glide over one buffer
    int64_t budget = 0;  // bytes of silence left
    bool decoding = true;
    bool playing = false;
    bool playsWhilePaused = false;
    bool looping = false;
};

// The scratch buffer has room for one chunk of stereo frames, 2048 floats, which is why mix never
// asks for more than kMixChunk frames at once.
Mixer::Mixer(int outputRate) : rate_(outputRate), scratch_(kMixChunk * 2) {}

// The device goes first, so no callback can still be using the channels or the lock while they are
// destroyed.
Mixer::~Mixer() {
    closeDevice();
}

void Mixer::attachDevice(std::unique_ptr<AudioDevice> device) {
    closeDevice();
    std::lock_guard guard(lock_);
    device_ = std::move(device);
    // mix works out its step from rate_ on every call, so channels already open keep their pitch
    // on the new device. A null device leaves the old rate in place.
    if (device_) rate_ = device_->rate();
}

void Mixer::closeDevice() {
    // Outside the lock: closing waits for the device's running callback, which takes it.
    device_.reset();
}

// Call with lock_ held, and drop the pointer before releasing it: another thread may free the
// channel afterwards.
Mixer::Channel* Mixer::find(uint32_t channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : it->second.get();
}

uint32_t Mixer::add(std::unique_ptr<Channel> channel) {
    channel->resampler.reset();
    std::lock_guard guard(lock_);
    // Handles count up from 1, leaving 0 to mean failure in the open functions.
    const uint32_t handle = next_++;
    channels_.emplace(handle, std::move(channel));
    return handle;
}

uint32_t Mixer::openSound(const std::filesystem::path& file, SilenceTail tail, std::string& error) {
    std::unique_ptr<Decoder> decoder = openSoundFile(file, error);
    if (!decoder) return 0;
    return add(std::make_unique<Channel>(file, std::move(decoder), tail));
}

uint32_t Mixer::openModule(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<Decoder> decoder = openModuleFile(file, kDefaultRate, error);
    if (!decoder) return 0;
    return add(std::make_unique<Channel>(file, std::move(decoder), SilenceTail::None));
}

uint32_t Mixer::openStream(std::unique_ptr<Decoder> decoder, const std::filesystem::path& name,
                           SilenceTail tail) {
    if (!decoder) return 0;
    return add(std::make_unique<Channel>(name, std::move(decoder), tail));
}

void Mixer::free(uint32_t channel) {
    // Locals are destroyed in reverse order, so declaring this before the guard is what lets the
    // channel die after the unlock. freeAll relies on the same order.
    std::unique_ptr<Channel> gone;  // closed outside the lock
    std::lock_guard guard(lock_);
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    gone = std::move(it->second);
    channels_.erase(it);
}

void Mixer::freeAll() {
    std::unordered_map<uint32_t, std::unique_ptr<Channel>> gone;
    std::lock_guard guard(lock_);
    gone.swap(channels_);
}

void Mixer::play(uint32_t channel, bool restart) {
    std::lock_guard guard(lock_);
    Channel* c = find(channel);
    if (!c) return;
    if (restart || !c->playing) c->resampler.reset();
    if (restart) {
        // Only music is rewound here. For the other tails play leaves the decoder, the decoding
        // flag and the silence budget alone, so the caller must set those up with rewind and
        // setSilenceBudget.
        if (c->tail == SilenceTail::None) {
            c->decoder->rewind();
            c->decoding = true;
        }
    }
    if (!c->playing) c->heard = c->volume;  // a start does not glide in from the old volume
    c->playing = true;
}

void Mixer::stop(uint32_t channel) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) c->playing = false;
}

void Mixer::stopDecoding(uint32_t channel) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) c->decoding = false;
}

void Mixer::rewind(uint32_t channel) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) {
        c->decoder->rewind();
        c->decoding = true;
    }
}

void Mixer::setLooping(uint32_t channel, bool looping) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) {
        c->looping = looping;
        // The decoder does the actual looping; the channel's own flag is only kept for status.
        c->decoder->setLooping(looping);
    }
}

void Mixer::setVolume(uint32_t channel, float volume) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setFrequency(uint32_t channel, float hertz) {
    std::lock_guard guard(lock_);
    // The floor of 1 Hz keeps the resampling step in mix above zero.
    if (Channel* c = find(channel)) c->frequency = std::max(hertz, 1.0f);
}

void Mixer::setSilenceBudget(uint32_t channel, int64_t bytes) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) c->budget = bytes;
}

void Mixer::setEffect(uint32_t channel, const Rdsp* preset) {
    int rate = 0, channels = 0;
    {
        std::lock_guard guard(lock_);
        Channel* c = find(channel);
        if (!c) return;
        // The effect is made for the file's rate, not the output's, because pull feeds it source
        // frames.
        rate = static_cast<int>(c->base);
        channels = c->channels();
    }
    std::unique_ptr<SoundEffect> effect =
        preset ? makeSoundEffect(*preset, rate, channels) : nullptr;
    // A preset that yields no effect acts like a null one: the current effect is removed and the
    // type becomes 0.
    const int type = effect ? preset->typ : 0;
    std::lock_guard guard(lock_);
    // The channel is looked up again because it may have been freed while the lock was open.
    if (Channel* c = find(channel)) {
        std::swap(c->effect, effect);  // the old one goes with `effect`, after the lock
        c->effectType = type;
    }
}

void Mixer::startAtOrder(uint32_t channel, int order) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) {
        c->decoder->startAtOrder(order);
        c->resampler.reset();
    }
}

float Mixer::baseFrequency(uint32_t channel) const {
    std::lock_guard guard(lock_);
    const Channel* c = find(channel);
    return c ? c->base : 0.0f;
}

int64_t Mixer::bytesOfSeconds(uint32_t channel, double seconds) const {
    std::lock_guard guard(lock_);
    const Channel* c = find(channel);
    if (!c) return 0;
    // Uses the same frame size as pull, so the result can serve directly as a silence budget: 0.5
    // seconds of 44100 Hz stereo are 22050 frames of 8 bytes, 176400.
    return static_cast<int64_t>(seconds * c->base) * c->bytesPerFrame();
}

double Mixer::seconds(uint32_t channel) const {
    std::lock_guard guard(lock_);
    const Channel* c = find(channel);
    return c ? c->decoder->seconds() : 0.0;
}

bool Mixer::playing(uint32_t channel) const {
    std::lock_guard guard(lock_);
    const Channel* c = find(channel);
    return c && c->playing;
}

ChannelStatus Mixer::status(uint32_t channel) const {
    std::lock_guard guard(lock_);
    const Channel* c = find(channel);
    if (!c) return {};
    // The values are matched to ChannelStatus by position, so their order must follow its fields.
    return {c->file,      c->playing, c->decoding,   c->looping, c->volume,
            c->frequency, c->base,    c->effectType, c->budget};
}

void Mixer::setPaused(bool paused) {
    std::lock_guard guard(lock_);
    paused_ = paused;
}

void Mixer::setPlaysWhilePaused(uint32_t channel, bool on) {
    std::lock_guard guard(lock_);
    if (Channel* c = find(channel)) c->playsWhilePaused = on;
}

bool Mixer::paused() const {
    std::lock_guard guard(lock_);
    return paused_;
}

void Mixer::mix(float* stereo, size_t frames) {
    std::memset(stereo, 0, frames * 2 * sizeof(float));
    std::lock_guard guard(lock_);
    for (auto& [handle, channel] : channels_) {
        Channel& c = *channel;
        // A skipped channel is not pulled from at all, so it resumes where it paused.
        if (!c.playing || (paused_ && !c.playsWhilePaused)) continue;
        // Source frames per output frame: 22050 Hz into a 44100 Hz output gives 0.5.
        const double step = static_cast<double>(c.frequency) / rate_;
        const int n = c.channels();
        auto pull = [&c](float* into, size_t wanted) { return c.pull(into, wanted); };
        for (size_t done = 0; done < frames && c.playing;) {
            const size_t want = std::min(frames - done, kMixChunk);
            const size_t made = c.resampler.render(scratch_.data(), want, step, pull);
            // The volume glides from what was heard to what is set over this buffer.
            const float from = c.heard;
            // heard stays fixed until all chunks are done, so one ramp spans the whole buffer.
            // Going from 1 to 0 over 512 frames, the first frame gets 511/512 and the last gets 0.
            const float by = (c.volume - from) / static_cast<float>(frames);
            float* out = stereo + done * 2;
            for (size_t i = 0; i < made; ++i) {
                const float v = from + by * static_cast<float>(done + i + 1);
                const float left = scratch_[i * n];
                // For mono n is 1, so both sides read the same sample.
                const float right = scratch_[i * n + n - 1];
                out[2 * i] += left * v;
                out[2 * i + 1] += right * v;
            }
            done += made;
            if (made < want) c.playing = false;  // the playback side has ended
        }
        c.heard = c.volume;
    }
}

}  // namespace qm

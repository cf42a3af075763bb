#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_device.h"

namespace qm {

struct Rdsp;
class Decoder;

// What a channel plays after its file ends (or its decoding is stopped), so that an effect's
// tail rings out: silence up to the channel's silence budget.
enum class SilenceTail {
    AfterData,    // the last data, then silence (sound effects, speech)
    WholeBuffer,  // silence instead of the last piece of data (loops, walk sounds)
    None,         // nothing: the channel ends with its file (music)
};

// A channel's settings as a test or the state dump sees them.
struct ChannelStatus {
    std::filesystem::path file;
    bool playing = false;
    bool decoding = false;  // the file is still being read
    bool looping = false;
    float volume = 1.0f;
    float frequency = 0.0f;
    float baseFrequency = 0.0f;
    int effectType = 0;  // the preset type applied, 0 none
    int64_t silenceBudget = 0;
};

// The engine's mixer. Every channel pairs a decoder with a playback side: silence tail,
// effect, resampling to the pitch asked for, and volume. The game thread opens and changes
// channels; mix() renders them, on the sound card's thread when a device is attached or on the
// game's virtual clock when headless. Both sides take one lock: the game thread for single
// settings, the audio thread once per buffer. Files are opened and effects made outside it.
class Mixer {
  public:
    static constexpr int kDefaultRate = 44100;

    explicit Mixer(int outputRate = kDefaultRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The sound card; it pulls from mix() once started. Closing it stops all output.
    void attachDevice(std::unique_ptr<AudioDevice> device);
    void closeDevice();
    bool hasDevice() const { return device_ != nullptr; }
    int outputRate() const { return rate_; }

    // Opens a channel on a sound file or tracker music; 0 when it cannot be decoded (the
    // reason in `error`). A channel starts stopped, not looping, at volume 1.
    uint32_t openSound(const std::filesystem::path& file, SilenceTail tail, std::string& error);
    uint32_t openModule(const std::filesystem::path& file, std::string& error);
    // Opens a channel on a decoder made elsewhere (a film's sound); `name` is what status()
    // reports as its file.
    uint32_t openStream(std::unique_ptr<Decoder> decoder, const std::filesystem::path& name,
                        SilenceTail tail);
    void free(uint32_t channel);
    // Frees every channel (shutdown).
    void freeAll();

    // Starts playback; `restart` drops what was buffered, and restarts music from its start.
    void play(uint32_t channel, bool restart);
    void stop(uint32_t channel);          // playback ends at once
    void stopDecoding(uint32_t channel);  // the file ends; the silence tail still plays
    void rewind(uint32_t channel);        // the file reads again from its start
    void setLooping(uint32_t channel, bool looping);
    void setVolume(uint32_t channel, float volume);  // 0..1
    void setFrequency(uint32_t channel, float hertz);
    void setSilenceBudget(uint32_t channel, int64_t bytes);
    // The preset's effect on the channel; nullptr removes it.
    void setEffect(uint32_t channel, const Rdsp* preset);
    void startAtOrder(uint32_t channel, int order);

    float baseFrequency(uint32_t channel) const;
    // Bytes of `seconds` of the channel's decoded audio (float samples).
    int64_t bytesOfSeconds(uint32_t channel, double seconds) const;
    double seconds(uint32_t channel) const;  // the file's length
    bool playing(uint32_t channel) const;
    ChannelStatus status(uint32_t channel) const;  // playing false for no channel

    // All output pauses (silence, nothing advances) and resumes; channels marked to play while
    // paused go on.
    void setPaused(bool paused);
    void setPlaysWhilePaused(uint32_t channel, bool on);
    bool paused() const;

    // Renders `frames` stereo frames into `stereo` (overwritten).
    void mix(float* stereo, size_t frames);

  private:
    struct Channel;
    Channel* find(uint32_t channel) const;
    uint32_t add(std::unique_ptr<Channel> channel);

    mutable std::mutex lock_;
    int rate_;
    bool paused_ = false;
    uint32_t next_ = 1;
    std::unordered_map<uint32_t, std::unique_ptr<Channel>> channels_;
    std::vector<float> scratch_;  // one channel's rendered frames
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace qm

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace qm {

// What the game logic asks of the sound device: streams opened on sound files, started,
// stopped and shaped. Handles are non-zero; 0 means "no stream". The real twin mixes on the
// audio device; the headless twin keeps only the streams' settings.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Opens a stream on a sound file; 0 when the file cannot be decoded.
    virtual uint32_t openStream(const std::filesystem::path& file) = 0;
    virtual void freeStream(uint32_t stream) = 0;

    // Starts the stream, from its beginning when `restart`.
    virtual void play(uint32_t stream, bool restart) = 0;
    virtual void stop(uint32_t stream) = 0;
    virtual void setLooping(uint32_t stream, bool looping) = 0;
    virtual void setVolume(uint32_t stream, float volume) = 0;  // 0..1
    virtual void setFrequency(uint32_t stream, float hertz) = 0;

    // The stream's own sample rate, and the byte length of `seconds` of its decoded audio.
    virtual float baseFrequency(uint32_t stream) const = 0;
    virtual int64_t bytesOfSeconds(uint32_t stream, double seconds) const = 0;
};

// Streams without a device: any existing file opens as 44.1 kHz 16-bit stereo.
class HeadlessAudio final : public AudioOutput {
  public:
    struct Stream {
        std::filesystem::path file;
        bool playing = false;
        bool looping = false;
        float volume = 1.0f;
        float frequency = 44100.0f;
    };

    uint32_t openStream(const std::filesystem::path& file) override;
    void freeStream(uint32_t stream) override { streams_.erase(stream); }
    void play(uint32_t stream, bool restart) override;
    void stop(uint32_t stream) override;
    void setLooping(uint32_t stream, bool looping) override;
    void setVolume(uint32_t stream, float volume) override;
    void setFrequency(uint32_t stream, float hertz) override;
    float baseFrequency(uint32_t stream) const override;
    int64_t bytesOfSeconds(uint32_t stream, double seconds) const override;

    // The open stream `stream`, or nullptr.
    const Stream* stream(uint32_t stream) const;
    const std::map<uint32_t, Stream>& streams() const { return streams_; }

  private:
    Stream* find(uint32_t stream);

    std::map<uint32_t, Stream> streams_;
    uint32_t next_ = 1;
};

}  // namespace qm

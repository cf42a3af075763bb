#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm {

// The sound card: pulls interleaved stereo float frames from the engine's mixer on the audio
// thread. Opens paused; nothing is pulled before start().
class AudioDevice {
  public:
    using Pull = std::function<void(float* stereo, int frames)>;

    // Device `number` counts the system's playback devices from 1; -1 is the system default.
    // Asks for 44100 Hz and takes another rate when the device insists. nullptr and `error`
    // when the device cannot be opened.
    static std::unique_ptr<AudioDevice> open(int number, Pull pull, std::string& error);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int rate() const { return rate_; }
    const std::string& name() const { return name_; }
    void start();

  private:
    AudioDevice(uint32_t id, int rate, std::string name, Pull pull);
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t id_;
    int rate_;
    std::string name_;
    Pull pull_;
};

}  // namespace qm

/*
 * Opens an SDL playback device and feeds it from a pull function that SDL calls on its audio
 * thread. open takes one reference on the audio subsystem; once the device object exists, its
 * destructor gives it back. What the pull function uses must outlive the device.
 */
#include "platform/audio_device.h"

#include <SDL.h>

namespace qm {

namespace {

constexpr int kWantedRate = 44100;

// One reference per open device keeps SDL's audio subsystem up.
bool startAudioSubsystem(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(int number, Pull pull, std::string& error) {
    if (!startAudioSubsystem(error)) return nullptr;
    const char* deviceName = nullptr;
    if (number > 0) {
        // Numbers count from 1 but SDL's from 0, so 2 asks for index 1. Zero or less leaves a null
        // name, SDL's default device.
        deviceName = SDL_GetAudioDeviceName(number - 1, 0);
        if (!deviceName) {
            error = "there is no sound device " + std::to_string(number);
            // No device object exists yet to release the subsystem.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    const std::string name = deviceName ? deviceName : "default";
    // The device object must exist before SDL may call back; SDL opens the device paused.
    std::unique_ptr<AudioDevice> device(new AudioDevice(0, kWantedRate, name, std::move(pull)));
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(deviceName, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        // With id 0 the destructor skips closing but still releases the subsystem.
        device->id_ = 0;
        return nullptr;
    }
    device->id_ = id;
    device->rate_ = have.freq;
    return device;
}

AudioDevice::AudioDevice(uint32_t id, int rate, std::string name, Pull pull)
    : id_(id), rate_(rate), name_(std::move(name)), pull_(std::move(pull)) {}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback to return.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::start() {
    SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
    device->pull_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace qm

/*
 * Connects the engine's mixer to a sound device that pulls its samples from it, and gives the
 * mixer ownership of that device.
 */
#include "app/audio_start.h"

#include <memory>
#include <string>

#include "game/engine.h"
#include "platform/audio_device.h"

namespace qm {

void startAudioOutput(Engine& engine, std::ostream& err) {
    Mixer& mixer = *engine.audio;
    auto pull = [&mixer](float* stereo, int frames) {
        mixer.mix(stereo, static_cast<size_t>(frames));
    };
    const int configured = engine.display.soundDevice;
    std::string error;
    std::unique_ptr<AudioDevice> device = AudioDevice::open(configured, pull, error);
    // A setting of -1 already asked for the default device, so it is not tried a second time.
    if (!device && configured != -1) device = AudioDevice::open(-1, pull, error);
    if (!device) {
        engine.console.add("No sound: " + error);
        err << "quillmire: no sound device, the game plays silent: " << error << "\n";
        return;
    }
    // The reference is taken before the move, which leaves `device` empty.
    AudioDevice& started = *device;
    mixer.attachDevice(std::move(device));
    started.start();
}

}  // namespace qm

/*
 * Stands in for real audio output by keeping a record of each stream's settings, without decoding
 * or playing anything. openStream hands out a handle, the setters store what they are given under
 * it, and the queries answer as if every file were 16-bit stereo at 44100 Hz. Setters ignore
 * unknown handles.
 */
#include <system_error>

#include "audio/audio_output.h"

namespace qm {

namespace {

constexpr float kHeadlessRate = 44100.0f;
constexpr int kHeadlessFrameBytes = 4;  // 16-bit stereo

}  // namespace

uint32_t HeadlessAudio::openStream(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing;
    // no handle is used up then.
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    const uint32_t handle = next_++;
    streams_[handle].file = file;
    return handle;
}

HeadlessAudio::Stream* HeadlessAudio::find(uint32_t stream) {
    auto it = streams_.find(stream);
    return it == streams_.end() ? nullptr : &it->second;
}

const HeadlessAudio::Stream* HeadlessAudio::stream(uint32_t stream) const {
    auto it = streams_.find(stream);
    return it == streams_.end() ? nullptr : &it->second;
}

void HeadlessAudio::play(uint32_t stream, bool) {
    if (Stream* s = find(stream)) s->playing = true;
}

void HeadlessAudio::stop(uint32_t stream) {
    if (Stream* s = find(stream)) s->playing = false;
}

void HeadlessAudio::setLooping(uint32_t stream, bool looping) {
    if (Stream* s = find(stream)) s->looping = looping;
}

void HeadlessAudio::setVolume(uint32_t stream, float volume) {
    if (Stream* s = find(stream)) s->volume = volume;
}

void HeadlessAudio::setFrequency(uint32_t stream, float hertz) {
    if (Stream* s = find(stream)) s->frequency = hertz;
}

float HeadlessAudio::baseFrequency(uint32_t stream) const {
    // The parameter hides the method of the same name, hence this->.
    return this->stream(stream) ? kHeadlessRate : 0.0f;
}

int64_t HeadlessAudio::bytesOfSeconds(uint32_t stream, double seconds) const {
    if (!this->stream(stream)) return 0;
    // The cast drops the partial frame before the multiplication, so the result is a whole number
    // of frames: 0.5 seconds give 22050 frames, 88200 bytes.
    return static_cast<int64_t>(seconds * kHeadlessRate) * kHeadlessFrameBytes;
}

}  // namespace qm

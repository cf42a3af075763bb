/*
 * Wraps a libsndfile handle, kept as void* so the header needs no sndfile.h, that is opened by
 * create and closed by the destructor.
 */
#include "audio/wav_recorder.h"

#include <sndfile.h>

namespace qm {

std::unique_ptr<WavRecorder> WavRecorder::create(const std::filesystem::path& file, int rate,
                                                 std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) {
        // No handle exists after a failed open, so the error is read with nullptr.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Mixes louder than full scale are clipped rather than wrapped.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<WavRecorder>(new WavRecorder(handle));
}

WavRecorder::~WavRecorder() {
    sf_close(static_cast<SNDFILE*>(file_));
}

void WavRecorder::write(const float* stereo, size_t frames) {
    // The count is in frames, so stereo must hold 2 * frames interleaved floats.
    sf_writef_float(static_cast<SNDFILE*>(file_), stereo, static_cast<sf_count_t>(frames));
}

}  // namespace qm

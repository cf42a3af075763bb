/*
 * Decodes sampled sound files through libsndfile behind the Decoder interface. openSoundFile opens
 * the file and refuses one without channels or a sample rate; SoundFileDecoder then owns the
 * handle and gives out interleaved float frames, mono or stereo. Looping is done inside read, by
 * seeking back to the start, so a looping sound fills the caller's buffer across the seam.
 */
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "audio/decoder.h"

namespace qm {

namespace {

class SoundFileDecoder final : public Decoder {
  public:
    SoundFileDecoder(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {
        // Files with more than two channels keep their first two (front left and right).
        if (info_.channels > 2) scratch_.resize(kChunk * static_cast<size_t>(info_.channels));
    }
    // The object owns the handle, so it must not be copied: both copies would close it.
    ~SoundFileDecoder() override { sf_close(file_); }

    int sampleRate() const override { return info_.samplerate; }
    int channels() const override { return std::min(info_.channels, 2); }
    double seconds() const override {
        return info_.frames > 0 ? static_cast<double>(info_.frames) / info_.samplerate : 0.0;
    }

    size_t read(float* out, size_t frames) override {
        size_t done = 0;
        bool rewound = false;  // a loop that reads nothing after a rewind is an empty file
        while (done < frames) {
            const size_t got = readSome(out + done * channels(), frames - done);
            done += got;
            if (got > 0) {
                rewound = false;
                continue;
            }
            // Reading nothing means the end of the file. A looping file of 100 frames asked for
            // 250 gives 100, rewinds, gives 100, rewinds and gives 50.
            if (!looping_ || rewound) break;
            rewind();
            rewound = true;
        }
        return done;
    }

    void rewind() override { sf_seek(file_, 0, SEEK_SET); }
    void setLooping(bool looping) override { looping_ = looping; }

  private:
    static constexpr size_t kChunk = 1024;

    size_t readSome(float* out, size_t frames) {
        if (info_.channels <= 2) {
            const sf_count_t got = sf_readf_float(file_, out, static_cast<sf_count_t>(frames));
            return got > 0 ? static_cast<size_t>(got) : 0;
        }
        // One call handles at most the 1024 frames that scratch_ holds; read calls again for the
        // rest.
        const sf_count_t want = static_cast<sf_count_t>(std::min(frames, kChunk));
        const sf_count_t got = sf_readf_float(file_, scratch_.data(), want);
        for (sf_count_t i = 0; i < got; ++i) {
            // With six channels, frame 2 starts at sample 12, so samples 12 and 13 go to out[4]
            // and out[5].
            out[2 * i] = scratch_[static_cast<size_t>(i * info_.channels)];
            out[2 * i + 1] = scratch_[static_cast<size_t>(i * info_.channels + 1)];
        }
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

    SNDFILE* file_;
    SF_INFO info_;
    bool looping_ = false;
    std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<Decoder> openSoundFile(const std::filesystem::path& file, std::string& error) {
    // libsndfile expects the format field to be 0 when it opens an ordinary file for reading,
    // hence the zeroed struct.
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        // There is no handle after a failed open; a null one asks for the library's last general
        // error.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        // No decoder owns the handle yet, so it is closed here.
        sf_close(handle);
        error = "no audio channels";
        return nullptr;
    }
    return std::make_unique<SoundFileDecoder>(handle, info);
}

}  // namespace qm

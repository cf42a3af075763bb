#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace qm {

// The decoded audio of one file, read as interleaved float frames of one or two channels.
// Opened on the game thread; read on the audio thread.
class Decoder {
  public:
    virtual ~Decoder() = default;

    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;    // 1 or 2
    virtual double seconds() const = 0;  // the file's length; 0 when unknown

    // Reads up to `frames` frames into `out`; fewer only at the end of a file that does not loop.
    virtual size_t read(float* out, size_t frames) = 0;
    virtual void rewind() = 0;
    virtual void setLooping(bool looping) = 0;
    // Tracker music starts at a pattern order; other files ignore it.
    virtual void startAtOrder(int order) { (void)order; }
};

// A sound file (wav, ogg, flac, mp3, mp2, mp1), through libsndfile; nullptr and `error` when it
// cannot be decoded.
std::unique_ptr<Decoder> openSoundFile(const std::filesystem::path& file, std::string& error);

// Tracker music (it, xm, s3m, mod, umx, mo3), through libopenmpt, rendered at `sampleRate`;
// nullptr and `error` when it cannot be read.
std::unique_ptr<Decoder> openModuleFile(const std::filesystem::path& file, int sampleRate,
                                        std::string& error);

}  // namespace qm

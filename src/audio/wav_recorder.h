#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace qm {

// Writes stereo float frames to a WAV file, so that a headless run can be listened to.
class WavRecorder {
  public:
    // nullptr and `error` when the file cannot be written.
    static std::unique_ptr<WavRecorder> create(const std::filesystem::path& file, int rate,
                                               std::string& error);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    void write(const float* stereo, size_t frames);

  private:
    explicit WavRecorder(void* file) : file_(file) {}
    void* file_;
};

}  // namespace qm

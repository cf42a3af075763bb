/*
 * Decodes tracker music through libopenmpt behind the Decoder interface. openModuleFile reads the
 * whole file into memory, lets the library parse it and hands back a decoder that renders stereo
 * float frames. A file that cannot be opened or parsed gives a null pointer with the reason in
 * `error`; the library's exceptions are caught there.
 */
#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "audio/decoder.h"

namespace qm {

namespace {

class ModuleDecoder final : public Decoder {
  public:
    ModuleDecoder(std::unique_ptr<openmpt::module> module, int sampleRate)
        : module_(std::move(module)), rate_(sampleRate) {
        module_->set_repeat_count(0);
    }

    int sampleRate() const override { return rate_; }
    int channels() const override { return 2; }
    double seconds() const override { return module_->get_duration_seconds(); }

    size_t read(float* out, size_t frames) override {
        // The library renders at rate_ itself, so the output needs no conversion to that rate.
        // Fewer frames than asked come back once the song has ended.
        return module_->read_interleaved_stereo(rate_, frames, out);
    }
    void rewind() override { module_->set_position_seconds(0.0); }
    // -1 repeats the song for ever.
    void setLooping(bool looping) override { module_->set_repeat_count(looping ? -1 : 0); }
    // Starts at row 0 of the given pattern order.
    void startAtOrder(int order) override { module_->set_position_order_row(order, 0); }

  private:
    std::unique_ptr<openmpt::module> module_;
    int rate_;
};

}  // namespace

std::unique_ptr<Decoder> openModuleFile(const std::filesystem::path& file, int sampleRate,
                                        std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::ostringstream log;  // the library's warnings about odd files; not for the player
    try {
        auto module = std::make_unique<openmpt::module>(bytes.data(), bytes.size(), log);
        return std::make_unique<ModuleDecoder>(std::move(module), sampleRate);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace qm

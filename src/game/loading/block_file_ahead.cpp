#include "game/loading/block_file_ahead.h"

#include <system_error>
#include <utility>

namespace qm {

BlockFileAhead::BlockFileAhead(std::string fileName, std::optional<std::string> bytes,
                               std::string codepage, Cut cut) {
    if (!bytes) return;
    struct Input {
        std::string fileName;
        std::string bytes;
        std::string codepage;
    };
    // Shared, so that the work is still at hand should no thread start.
    auto input =
        std::make_shared<Input>(Input{std::move(fileName), std::move(*bytes), std::move(codepage)});
    auto work = [input, cut] {
        return std::make_unique<Done>(
            GameFileReader::fromBytes(std::move(input->fileName), std::move(input->bytes),
                                      input->codepage),
            cut);
    };
    try {
        future_ = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        // No thread to be had: the cut runs when the blocks are asked for.
        future_ = std::async(std::launch::deferred, work);
    }
}

BlockFile* BlockFileAhead::get() {
    if (future_.valid()) done_ = future_.get();
    return done_ ? &done_->file : nullptr;
}

}  // namespace qm

#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "data/block_file.h"
#include "data/game_file_reader.h"

namespace qm {

// A block file (game.003, game.006) cut into its blocks on a thread of its own while the loader
// reads the files before it. Only the cut runs there: the blocks reach the world on the
// loader's thread, in file order, so the outcome and any error are those of reading the file
// in its turn. Destroying this object waits for the thread.
class BlockFileAhead {
  public:
    using Cut = BlockFile (*)(GameFileReader& reader);

    // Starts cutting `bytes` (in `codepage`) with `cut`; nothing runs when game.dat did not give
    // the file (nullopt).
    BlockFileAhead(std::string fileName, std::optional<std::string> bytes, std::string codepage,
                   Cut cut);
    BlockFileAhead(const BlockFileAhead&) = delete;
    BlockFileAhead& operator=(const BlockFileAhead&) = delete;

    // Waits for the cut and gives the blocks; null when there is no file. Throws what the cut
    // threw.
    BlockFile* get();
    // Frees the file once it has been read.
    void release() { done_.reset(); }

  private:
    struct Done {
        Done(GameFileReader reader, Cut cut) : reader(std::move(reader)), file(cut(this->reader)) {}
        GameFileReader reader;
        BlockFile file;  // points into reader
    };

    std::future<std::unique_ptr<Done>> future_;
    std::unique_ptr<Done> done_;
};

}  // namespace qm

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_file_reader.h"
#include "world/types.h"

namespace qm {

// The block format that game.003 and game.006 share: a header line starting with "//" and the
// body lines up to the next such line or the end of the file.
bool isBlockHeader(std::string_view line);

struct FileBlock {
    std::string_view header;     // a view into the reader's text
    std::size_t headerLine = 0;  // its 1-based line number in the file
    TStringList body;            // the body's lines as written, empty ones left out
    bool opensComment = false;   // some body line holds "(*", which opens a script comment
};

// A block file cut into its blocks before any of them is put into the world. The cutting, which
// makes every body line's text, needs nothing but the file, so it may run on another thread
// while earlier files are read.
class BlockFile {
  public:
    // Reads `reader` to its end: `linesBefore` lines are passed over, then blocks follow one
    // another from the next line as long as that is a header; anything after a line that is no
    // header is not read. `reader` must outlive this object, which points into its text.
    BlockFile(GameFileReader& reader, std::size_t linesBefore);

    std::vector<FileBlock>& blocks() { return blocks_; }

    // A whole number in `block`'s header; an error names the header's line, as the reader would
    // have while that line was its current one.
    int32_t wholeNumber(const FileBlock& block, std::string_view text) const {
        return reader_->wholeNumberOfLine(text, block.headerLine);
    }

  private:
    const GameFileReader* reader_;
    std::vector<FileBlock> blocks_;
};

}  // namespace qm

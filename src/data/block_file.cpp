#include "data/block_file.h"

#include "util/thread_heap.h"

namespace qm {

bool isBlockHeader(std::string_view line) {
    return line.starts_with("//");
}

BlockFile::BlockFile(GameFileReader& reader, std::size_t linesBefore) : reader_(&reader) {
    // The lines' texts and lists take about twice the file's size.
    reserveThreadHeap(2 * reader.text().size());
    reader.skip(linesBefore);
    reader.next();
    // A block's lines are gathered as views first, so its list is made at its final size.
    std::vector<std::string_view> lines;
    while (isBlockHeader(reader.current())) {
        FileBlock& block = blocks_.emplace_back();
        block.header = reader.current();
        block.headerLine = reader.lineNumber();
        lines.clear();
        bool ended = true;  // by the end of the file
        while (!reader.atEnd()) {
            const std::string_view line = reader.next();
            if (isBlockHeader(line)) {
                ended = false;
                break;
            }
            if (line.empty()) continue;
            lines.push_back(line);
            if (!block.opensComment && line.find("(*") != std::string_view::npos)
                block.opensComment = true;
        }
        block.body.assign(lines.begin(), lines.end());
        if (ended) reader.next();  // past the end: the current line is empty and ends the loop
    }
}

}  // namespace qm

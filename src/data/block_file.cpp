#include "data/block_file.h"

#include "util/thread_heap.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <utility>

namespace qm {

namespace {

// A part is worth a thread of its own from this size on.
constexpr std::size_t kMinPartSize = std::size_t{2} << 20;

struct Cut {
    std::vector<FileBlock> blocks;
    std::size_t lines = 0;  // the lines the reader went through
};

// The blocks from the reader's position on, as the file's reading loop takes them.
Cut cutBlocks(GameFileReader& reader, std::size_t linesBefore) {
    // The lines' texts and lists take about twice the file's size.
    reserveThreadHeap(2 * reader.text().size());
    Cut cut;
    reader.skip(linesBefore);
    reader.next();
    // A block's lines are gathered as views first, so its list is made at its final size.
    std::vector<std::string_view> lines;
    while (isBlockHeader(reader.current())) {
        FileBlock& block = cut.blocks.emplace_back();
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
    // Every line was read, then one more past the end.
    cut.lines = reader.lineNumber() - 1;
    return cut;
}

// Where the file may be cut: the starts of header lines near even shares of the text. A line
// that follows a line feed starts a line of its own whatever the line ends are, and once the
// first header has been reached every "//" line is a header. A cut is made only after more line
// feeds than `linesBefore`, so it lies past the first header.
std::vector<std::size_t> cutPoints(std::string_view text, std::size_t linesBefore, int parts) {
    std::vector<std::size_t> points;
    std::size_t lineFeeds = 0;
    std::size_t counted = 0;  // line feeds are counted in text[0, counted)
    for (int k = 1; k < parts; ++k) {
        const std::size_t from =
            std::max(points.empty() ? 0 : points.back(), text.size() / parts * k);
        const std::size_t found = text.find("\n//", from);
        if (found == std::string_view::npos) break;
        const std::size_t point = found + 1;
        if (lineFeeds <= linesBefore) {
            lineFeeds += static_cast<std::size_t>(
                std::count(text.begin() + counted, text.begin() + point, '\n'));
            counted = point;
            if (lineFeeds <= linesBefore) continue;
        }
        points.push_back(point);
    }
    return points;
}

}  // namespace

bool isBlockHeader(std::string_view line) {
    return line.starts_with("//");
}

BlockFile::BlockFile(GameFileReader& reader, std::size_t linesBefore, int threads)
    : reader_(&reader) {
    const std::string_view text = reader.text();
    const int parts = static_cast<int>(
        std::clamp<std::size_t>(text.size() / kMinPartSize, 1, std::max(threads, 1)));
    std::vector<std::size_t> points = parts > 1 && reader.lineNumber() == 0
                                          ? cutPoints(text, linesBefore, parts)
                                          : std::vector<std::size_t>();
    if (points.empty()) {
        blocks_ = cutBlocks(reader, linesBefore).blocks;
        return;
    }

    points.insert(points.begin(), 0);
    points.push_back(text.size());
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        parts_.push_back(std::make_unique<GameFileReader>(GameFileReader::fromUtf8(
            reader.fileName(), std::string(text.substr(points[k], points[k + 1] - points[k])))));
    }
    std::vector<std::future<Cut>> later;
    for (std::size_t k = 1; k < parts_.size(); ++k) {
        GameFileReader* part = parts_[k].get();
        try {
            later.push_back(std::async(std::launch::async, cutBlocks, std::ref(*part), 0));
        } catch (const std::system_error&) {
            later.push_back(std::async(std::launch::deferred, cutBlocks, std::ref(*part), 0));
        }
    }
    Cut first = cutBlocks(*parts_[0], linesBefore);
    std::vector<Cut> rest;
    for (auto& cut : later)
        rest.push_back(cut.get());
    // Without a header where the blocks start, the file holds none.
    if (first.blocks.empty()) {
        parts_.clear();
        return;
    }
    blocks_ = std::move(first.blocks);
    std::size_t linesBeforePart = first.lines;
    for (Cut& cut : rest) {
        for (FileBlock& block : cut.blocks) {
            block.headerLine += linesBeforePart;
            blocks_.push_back(std::move(block));
        }
        linesBeforePart += cut.lines;
    }
}

}  // namespace qm

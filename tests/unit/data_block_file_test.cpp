#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/block_file.h"
#include "data/game_file_reader.h"

namespace qm {
namespace {

// A block as plain values, to compare cuts.
struct Seen {
    std::string header;
    std::size_t line = 0;
    std::vector<std::string> body;
    bool opensComment = false;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.header << " @" << s.line << " (" << s.body.size() << " lines"
        << (s.opensComment ? ", opens a comment)" : ")");
}

std::vector<Seen> cut(const std::string& text, std::size_t linesBefore) {
    GameFileReader reader = GameFileReader::fromBytes("game.003", text);
    BlockFile file(reader, linesBefore);
    std::vector<Seen> seen;
    for (const FileBlock& b : file.blocks())
        seen.push_back({std::string(b.header), b.headerLine, b.body, b.opensComment});
    return seen;
}

TEST(DataBlockFile, CutsTheBlocksAsTheReadingLoopTakesThem) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t linesBefore;
        std::vector<Seen> blocks;
    } cases[] = {
        {"empty lines are left out, a header may have no body",
         "one\r\ntwo\r\n//A\r\nx\r\n\r\ny\r\n//B\r\n",
         2,
         {{"//A", 3, {"x", "y"}}, {"//B", 7, {}}}},
        {"LF, CR LF and a lone CR all end a line",
         "s\rs\n//A\rx\r\n//B\ny",
         2,
         {{"//A", 3, {"x"}}, {"//B", 5, {"y"}}}},
        {"the skipped lines may look like headers", "//s\n//s\n//A\nx\n", 2, {{"//A", 3, {"x"}}}},
        {"no header where the blocks start: nothing is read", "s\ns\nplain\n//A\nx\n", 2, {}},
        {"a comment opener is marked per block",
         "//A\n(* note\n*) end\n//B\nplain (x)\n",
         0,
         {{"//A", 1, {"(* note", "*) end"}, true}, {"//B", 4, {"plain (x)"}}}},
        {"a header on the last line", "//A\nx\n//B", 0, {{"//A", 1, {"x"}}, {"//B", 3, {}}}},
        {"an empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut(c.text, c.linesBefore), c.blocks) << c.what;
    }
}

}  // namespace
}  // namespace qm

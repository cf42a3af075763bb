#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/block_file.h"
#include "data/game003.h"
#include "data/game003_blocks.h"
#include "data/game_file_reader.h"
#include "world/world.h"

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

std::vector<Seen> cut(const std::string& text, std::size_t linesBefore, int threads) {
    GameFileReader reader = GameFileReader::fromUtf8("game.003", text);
    BlockFile file(reader, linesBefore, threads);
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
        EXPECT_EQ(cut(c.text, c.linesBefore, 1), c.blocks) << c.what;
        EXPECT_EQ(cut(c.text, c.linesBefore, 4), c.blocks) << c.what << " (small: one part)";
    }
}

// A file of megabytes, so that it is cut in parts: blocks of varied sizes, line ends, empty
// lines and comment openers, after `opening`.
std::string largeFile(const std::string& opening, int blocks) {
    std::string text = opening;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int b = 0; b < blocks; ++b) {
        text += "//Object obj" + std::to_string(b) + ";room" + std::to_string(b % 97) +
                ends[b % 2];  // a header never ends in a lone CR here, so it starts after LF
        for (int l = 0; l < b % 7; ++l) {
            text += l == 3 && b % 5 == 0 ? "(* a note" : "  setobj(door;" + std::to_string(l) + ")";
            text += ends[(b + l) % 3];
            if (l == 1 && b % 3 == 0) text += "\r\n";  // an empty line
        }
    }
    return text;
}

TEST(DataBlockFile, ACutInPartsGivesTheSameBlocksAndLineNumbers) {
    constexpr int kBlocks = 160000;  // about 5 MB
    struct Case {
        const char* what;
        std::string text;
        std::size_t linesBefore;
    } cases[] = {
        {"two lines before the blocks", largeFile("version\r\nx\r\n", kBlocks), 2},
        {"blocks from the first line", largeFile("", kBlocks), 0},
        {"lines before the blocks as long as a part, ended by lone CRs",
         largeFile(std::string(3'000'000, 'v') + "\r//" + std::string(3'000'000, 'w') + "\r",
                   kBlocks),
         2},
        {"lines before the blocks as long as a part, the second one looking like a header",
         largeFile(std::string(3'000'000, 'v') + "\n//" + std::string(3'000'000, 'w') + "\n",
                   kBlocks),
         2},
        {"no header where the blocks start", largeFile("version\r\nx\r\nplain\r\n", kBlocks), 2},
    };
    for (const Case& c : cases) {
        const std::vector<Seen> whole = cut(c.text, c.linesBefore, 1);
        for (int threads : {2, 3, 4, 8})
            EXPECT_EQ(cut(c.text, c.linesBefore, threads), whole) << c.what << ", " << threads;
    }
    EXPECT_EQ(cut(cases[0].text, 2, 1).size(), static_cast<std::size_t>(kBlocks));
    EXPECT_TRUE(cut(cases[4].text, 2, 4).empty());
}

TEST(DataBlockFile, AnErrorInALaterPartNamesItsLineInTheFile) {
    std::string text = largeFile("version\r\nx\r\n", 160000);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        lines +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    text += "//Walkmap 0x01room1\r\nscript\r\n";
    const std::string expected =
        "game.003, line " + std::to_string(lines + 1) + ": expected a whole number, found '0x'";
    for (int threads : {1, 4}) {
        GameFileReader reader = GameFileReader::fromUtf8("game.003", text);
        BlockFile file = splitGame003(reader, threads);
        World world;
        world.rooms[1].name = "room1";
        LoadCounts counts;
        ElementLookups lookups(world);
        try {
            readGame003(file, world, counts, lookups);
            ADD_FAILURE() << "no error with " << threads << " threads";
        } catch (const GameFileError& e) {
            EXPECT_EQ(e.what(), expected) << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace qm

#include <gtest/gtest.h>

#include "data/game_file_reader.h"

namespace qm {
namespace {

TEST(DataGameFileReader, ValuesAndErrors) {
    GameFileReader r("game.002", {"12", "-1", "TRUE", "1,5", "abc"});
    EXPECT_EQ(r.nextInt(), 12);
    EXPECT_TRUE(r.nextBool());
    EXPECT_TRUE(r.nextBool());
    EXPECT_DOUBLE_EQ(r.real(r.next()), 1.5);
    try {
        r.nextInt();
        FAIL() << "a word is not a number";
    } catch (const GameFileError& e) {
        EXPECT_STREQ(e.what(), "game.002, line 5: expected a whole number, found 'abc'");
    }
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.next(), "") << "past the end gives empty lines";
    EXPECT_THROW(r.nextInt(), GameFileError);
    EXPECT_THROW(r.boolean("yes"), GameFileError);
    EXPECT_THROW(r.real(""), GameFileError);
}

TEST(DataGameFileReader, CharacterPositions) {
    EXPECT_EQ(charsFrom("Start cutscene intro", 16), "intro");
    EXPECT_EQ(charsFrom("short", 10), "");
    EXPECT_EQ(chars("Taskbar height40 x", 15, 3), "40 ");
    EXPECT_EQ(chars("abc", 3, 5), "c");
}

// Line ends and numbers as game files hold them: short lines and lines past the reader's
// short-line scan end alike, and every form of number reads as the general parser reads it.
TEST(DataGameFileReader, LineEndsAndNumberForms) {
    const std::string longLine(47, 'a'), longer(48, 'b'), longest(5000, 'c');
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (const std::string* line : {&longLine, &longer, &longest})
            text += *line + end;
        text += longer;  // no line end after the last line
        GameFileReader r = GameFileReader::fromBytes("game.003", text);
        EXPECT_EQ(r.next(), longLine) << "line end " << static_cast<int>(end[0]);
        EXPECT_EQ(r.next(), longer);
        EXPECT_EQ(r.next(), longest);
        EXPECT_EQ(r.next(), longer);
        EXPECT_TRUE(r.atEnd());
    }
    // Every place of the line end within the first characters, which are looked at in groups.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        for (size_t length = 0; length <= 20; ++length) {
            const std::string line(length, 'x');
            GameFileReader r = GameFileReader::fromBytes("game.003", line + end + "y\n");
            EXPECT_EQ(r.next(), line) << length << " characters, line end " << +end[0];
            EXPECT_EQ(r.next(), "y") << length << " characters, line end " << +end[0];
        }
    }
    GameFileReader mixed = GameFileReader::fromBytes("game.003", "a\rb\r\r\nc\n\nd");
    for (const char* line : {"a", "b", "", "c", "", "d"})
        EXPECT_EQ(mixed.next(), line);

    struct Case {
        const char* text;
        int32_t value;
    } numbers[] = {{"0", 0},
                   {"-0", 0},
                   {"007", 7},
                   {"123456789", 123456789},
                   {"-999999999", -999999999},
                   {"2147483647", 2147483647},
                   {"-2147483648", -2147483647 - 1},
                   {" 12", 12},
                   {"+5", 5},
                   {"\t-3", -3}};
    GameFileReader r("game.002", std::vector<std::string>{"x"});
    r.next();
    for (const auto& c : numbers)
        EXPECT_EQ(r.wholeNumber(c.text), c.value) << c.text;
    for (const char* bad : {"", "-", "12 ", "1x", "x1", "2147483648", "--1", "+-1", "1-"})
        EXPECT_THROW(r.wholeNumber(bad), GameFileError) << bad;
}

// Lines passed over whole leave the reader exactly where reading them one by one does: the same
// current line, line number and next line. Anything but the exact text (other line ends, a
// different or cut line, the end of the file) reads nothing.
TEST(DataGameFileReader, SkipExactly) {
    constexpr GameFileReader::ExactLines kUnused("\r\n\r\n0;0;0;0;\r\n");
    struct Case {
        const char* name;
        std::string text;
        GameFileReader::ExactLines lines;
        bool skips;
    } cases[] = {
        {"three lines", "x\r\n\r\n\r\n0;0;0;0;\r\nnext\r\n", kUnused, true},
        {"at the end of the file", "x\r\n\r\n\r\n0;0;0;0;\r\n", kUnused, true},
        {"one line", "x\r\nab\r\ncd", GameFileReader::ExactLines("ab\r\n"), true},
        {"LF line ends", "x\n\n\n0;0;0;0;\nnext", kUnused, false},
        {"lone CR", "x\r\n\r\r\n0;0;0;0;\r\nnext", kUnused, false},
        {"a longer line", "x\r\n\r\n\r\n0;0;0;0;5\r\nnext", kUnused, false},
        {"cut before its line end", "x\r\n\r\n\r\n0;0;0;0;", kUnused, false},
        {"past the end", "x", kUnused, false},
    };
    for (const Case& c : cases) {
        GameFileReader skipped = GameFileReader::fromBytes("game.002", c.text);
        GameFileReader read = GameFileReader::fromBytes("game.002", c.text);
        skipped.next();
        read.next();
        EXPECT_EQ(skipped.skipExactly(c.lines), c.skips) << c.name;
        if (c.skips) read.skip(c.lines.count);
        EXPECT_EQ(skipped.current(), read.current()) << c.name;
        EXPECT_EQ(skipped.lineNumber(), read.lineNumber()) << c.name;
        EXPECT_EQ(skipped.atEnd(), read.atEnd()) << c.name;
        EXPECT_EQ(skipped.next(), read.next()) << c.name;
        EXPECT_EQ(skipped.next(), read.next()) << c.name;
    }
}

}  // namespace
}  // namespace qm

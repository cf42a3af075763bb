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

}  // namespace
}  // namespace qm

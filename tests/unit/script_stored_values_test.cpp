/*
 * Checks that numbers and texts saved by script commands land in nums.sav and strings.sav and come
 * back through the load commands. The fixture gives two engines the same temporary user folder, so
 * a save by the first and a load by the second shows that the value went through the file and not
 * through memory. Expected bytes are spelled out because the format is part of the contract: one
 * "key = value" line per entry, CRLF line ends and windows-1252 text. The last test calls the
 * reader and writer directly, without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/engine.h"
#include "save/stored_values.h"
#include "script/execute.h"
#include "script/value_store.h"
#include "script_world.h"
#include "temp_dir.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::run;

// Two engines, one after the other, sharing the player's folder: what one game run stores the
// next one reads.
class ScriptStoredValues : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> newEngine() {
        auto e = std::make_unique<Engine>();
        e->folders.user = user.path();
        return e;
    }
    fs::path saves() const { return user.path() / "saves"; }
    // A file that cannot be read gives "?", so a missing file fails the comparison instead of
    // passing as an empty one.
    std::string fileText(const char* name) { return readFileBytes(saves() / name).value_or("?"); }
    // ASSERT_TRUE can only be used in a function returning void; when it fails it leaves this
    // helper, not the calling test.
    void writeFile(const char* name, const std::string& bytes) {
        fs::create_directories(saves());
        ASSERT_TRUE(writeFileSafely(saves() / name, bytes));
    }

    // Must stay above the engines: members are initialised in order of declaration, and
    // newEngine() reads user.path().
    test::TempDir user;
    std::unique_ptr<Engine> first = newEngine();
    std::unique_ptr<Engine> second = newEngine();
};

TEST_F(ScriptStoredValues, ValuesOutliveTheEngine) {
    run(*first, {"setnum(score; 42)", "savenum(score)", "setstring(Hero; Zo\u00eb \u00dcnal)",
                 "savestring(HERO)", "setnum(neg; ~3)", "savenum(neg)"});
    EXPECT_EQ(fileText("nums.sav"), "score = 42\r\nneg = -3\r\n");
    EXPECT_EQ(fileText("strings.sav"), "hero = Zo\xEB \xDCnal\r\n") << "in the game's code page";

    // Makes score a text beforehand, so the load has to reset the type flag as well as the number.
    ExecuteCommand(*second, "setstring(score; was a string)");
    run(*second, {"loadnum(score)", "loadstring(hero)", "loadnum(neg)"});
    const Rgameint* score = findVariable(*second, "score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->wert, 42);
    EXPECT_DOUBLE_EQ(score->kommawert, 42);
    EXPECT_FALSE(score->isstring);
    EXPECT_EQ(findVariable(*second, "hero")->text, "Zo\u00eb \u00dcnal");
    EXPECT_TRUE(findVariable(*second, "hero")->isstring);
    EXPECT_EQ(findVariable(*second, "neg")->wert, -3);
}

TEST_F(ScriptStoredValues, MissingKeysAndUnknownVariables) {
    // No file at all yet.
    run(*first, {"loadnum(never)", "loadstring(nothing)"});
    // A load also creates the variable: 0 for a number, the word "none" for a text.
    EXPECT_EQ(findVariable(*first, "never")->wert, 0);
    EXPECT_EQ(findVariable(*first, "nothing")->text, "none");

    // Unknown variables store 0 and the empty text.
    run(*first, {"savenum(ghost)", "savestring(ghost)"});
    EXPECT_EQ(fileText("nums.sav"), "ghost = 0\r\n");
    EXPECT_EQ(fileText("strings.sav"), "ghost = \r\n");
    ExecuteCommand(*second, "loadstring(ghost)");
    EXPECT_EQ(findVariable(*second, "ghost")->text, "");
    ExecuteCommand(*second, "loadstring(other)");
    EXPECT_EQ(findVariable(*second, "other")->text, "none") << "the file exists, the key not";
}

TEST_F(ScriptStoredValues, SavingAKeyAgainReplacesItsLine) {
    // Mixes three hazards: bare LF line ends, a repeated key, and "scored", which merely begins
    // with the key. Both score lines end up as 8, scored keeps its 5, and the line ends become
    // CRLF.
    writeFile("nums.sav", "keep = 1\nscore = 1\nscored = 5\nscore = 2\n");
    run(*first, {"setnum(score; 7)", "savenum(score)", "setnum(score; 8)", "savenum(score)"});
    EXPECT_EQ(fileText("nums.sav"), "keep = 1\r\nscore = 8\r\nscored = 5\r\nscore = 8\r\n");

    // The first save appends the key and the second finds that line, so it appears once.
    run(*first, {"savenum(new)", "savenum(new)"});
    EXPECT_EQ(fileText("nums.sav"),
              "keep = 1\r\nscore = 8\r\nscored = 5\r\nscore = 8\r\nnew = 0\r\n");
}

TEST_F(ScriptStoredValues, ReadingTakesTheLastMatchingLine) {
    // The value comes from "score = 2", the last line with exactly this key; "scoreboard" after it
    // does not count.
    writeFile("nums.sav", "score = 1\r\nscore=9\nscore = 2\nscoreboard = 3\n");
    // The value starts after the first separator, so a second "=" belongs to the text.
    writeFile("strings.sav", "Name = upper\nname = a = b\n");
    run(*first, {"loadnum(score)", "loadstring(name)"});
    EXPECT_EQ(findVariable(*first, "score")->wert, 2);
    EXPECT_EQ(findVariable(*first, "name")->text, "a = b");
}

TEST_F(ScriptStoredValues, KeysAreExpandedAndLowerCased) {
    // [slot] expands to "Best", which is lower-cased to "best"; that name both finds the variable
    // holding 3 and becomes the key in the file.
    run(*first, {"setstring(slot; Best)", "setnum(best; 3)", "savenum([slot])"});
    EXPECT_EQ(fileText("nums.sav"), "best = 3\r\n");
}

TEST_F(ScriptStoredValues, ANumberThatIsNoNumberReadsAsZero) {
    writeFile("nums.sav", "score = 1.5\r\n");
    // The 4 set beforehand shows that the failed conversion overwrites the variable with 0 and
    // does not leave it alone.
    run(*first, {"setnum(score; 4)", "loadnum(score)"});
    EXPECT_EQ(findVariable(*first, "score")->wert, 0);
    EXPECT_TRUE(first->console.contains("nums.sav")) << "and says so in the console";
}

TEST_F(ScriptStoredValues, AFailedWriteKeepsTheGameRunning) {
    // "saves" is a file, so no stored value can be written.
    ASSERT_TRUE(writeFileSafely(saves(), "in the way"));
    ExecuteCommand(*first, "savenum(score)");
    EXPECT_TRUE(first->console.contains("score"));
    EXPECT_EQ(readFileBytes(saves()), "in the way");
    ExecuteCommand(*first, "loadnum(score)");
    EXPECT_EQ(findVariable(*first, "score")->wert, 0);
}

TEST(ScriptStoredValuesFile, WriterKeepsOtherLinesByteForByte) {
    test::TempDir dir;
    // A byte that windows-1252 leaves undefined survives in another key's line.
    ASSERT_TRUE(writeFileSafely(dir / "strings.sav", "odd = \x81\xE9\r\n"));
    EXPECT_EQ(writeStoredValue(dir.path(), "strings.sav", "caf\u00e9", "cr\u00e8me"), "");
    EXPECT_EQ(readFileBytes(dir / "strings.sav"), "odd = \x81\xE9\r\ncaf\xE9 = cr\xE8me\r\n");
    EXPECT_EQ(readStoredValue(dir.path(), "strings.sav", "caf\u00e9"), "cr\u00e8me");
    // "-1" is the reader's answer both for a key that is not in the file and for a folder that
    // does not exist.
    EXPECT_EQ(readStoredValue(dir.path(), "strings.sav", "tea"), "-1");
    EXPECT_EQ(readStoredValue(dir / "nowhere", "strings.sav", "odd"), "-1");
}

}  // namespace
}  // namespace qm

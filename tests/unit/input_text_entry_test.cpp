#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "game/key_events.h"
#include "platform/key_codes.h"
#include "script/execute.h"
#include "script_world.h"
#include "world/lookups.h"

namespace qm {
namespace {

using namespace vk;

class TextEntry : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;
        w.globals.EngineState = EngineState::ingame;  // keys count only in game
        w.fonts[1].patheight = 12;
        w.fonts[2].patheight = 16;
        w.settings.OffColor = 0x00FF00;
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    void type(std::string_view text) {
        for (char c : text)
            KeyPress(*engine, c);
    }
    void keys(std::initializer_list<int> codes) {
        for (int key : codes)
            pressKey(*engine, key);
    }
    std::string value(const std::string& name) const {
        return engine->world.gameints.get(findGameInt(engine->world, name)).text;
    }
    const TextInput& input() const { return engine->textInput; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(TextEntry, EntertextStartsEditingTheBracketedVariable) {
    run("entertext (name)");
    const TextInput& in = input();
    EXPECT_TRUE(in.TextInputActive);
    EXPECT_EQ(in.templateText, "[name]");
    EXPECT_EQ(in.prefixLength, 0);
    EXPECT_EQ(in.x, 220);  // GameWidth / 2 - 100
    EXPECT_EQ(in.y, 140);
    EXPECT_EQ(in.font, 1);
    EXPECT_EQ(in.maxLength, 20);
    EXPECT_EQ(in.colour, 0x00FF00);  // the off-screen speech colour
    EXPECT_EQ(in.cursor, 0);
    const Rgameint& v = engine->world.gameints.get(in.variableRecord);
    EXPECT_EQ(v.name, "name");
    EXPECT_TRUE(v.isstring);
    EXPECT_EQ(in.oldText, "");
}

TEST_F(TextEntry, EntertextWithAPrefixKeepsSettingsGivenAsMinusOne) {
    test::setText(*engine, "hero", "Bob");
    run("entertext (Your name: [Hero]; 10; 20; 2; 8; 1; 2; 3)");
    const TextInput& in = input();
    EXPECT_EQ(in.oldText, "Bob");
    EXPECT_EQ(value("hero"), "");            // cleared for typing
    EXPECT_EQ(in.shownText, "Your name: ");  // [Hero] reads the variable "hero"
    EXPECT_EQ(in.colour, 1 + 256 * 2 + 65536 * 3);

    run("entertext (\xC3\x84gain: [hero]; -1; -1; -1; -1)");
    EXPECT_EQ(in.templateText, "\xC3\x84gain: [hero]");
    EXPECT_EQ(in.prefixLength, 7);  // characters, not bytes
    EXPECT_EQ(in.x, 10);
    EXPECT_EQ(in.y, 20);
    EXPECT_EQ(in.font, 2);
    EXPECT_EQ(in.maxLength, 8);
    EXPECT_EQ(in.colour, 0x00FF00);  // no colour given this time
}

TEST_F(TextEntry, KeysEditAtTheCursor) {
    run("entertext (Name: [who])");
    type("Bob");
    EXPECT_EQ(value("who"), "Bob");
    EXPECT_EQ(input().cursor, 3);
    EXPECT_EQ(input().shownText, "Name: Bob");

    keys({kLeft, kLeft});
    type("x");
    EXPECT_EQ(value("who"), "Bxob");
    keys({kHome});
    type("<");
    keys({kEnd});
    type(">");
    EXPECT_EQ(value("who"), "<Bxob>");
    keys({kLeft, kBackspace});
    EXPECT_EQ(value("who"), "<Bxo>");
    KeyPress(*engine, '\b');
    EXPECT_EQ(value("who"), "<Bx>");
    EXPECT_EQ(input().cursor, 3);

    keys({kHome, kLeft, kBackspace});  // nothing before the cursor
    EXPECT_EQ(input().cursor, 0);
    keys({kEnd, kRight, kRight});
    EXPECT_EQ(input().cursor, 4);
    EXPECT_EQ(value("who"), "<Bx>");
}

TEST_F(TextEntry, RefusedCharactersAndTheMaximumLength) {
    run("entertext (who; -1; -1; -1; 5)");
    type("a(b)[c]{d}\t\x7F");
    EXPECT_EQ(value("who"), "abcd");
    type("efg");
    EXPECT_EQ(value("who"), "abcde");
}

TEST_F(TextEntry, MultiByteCharactersCountAsOne) {
    run("entertext (who; -1; -1; -1; 3)");
    type("\xC3\xA9t\xC3\xA9!");  // "été!": the fourth character is one too many
    EXPECT_EQ(value("who"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(input().cursor, 3);
    keys({kLeft, kLeft, kBackspace});
    EXPECT_EQ(value("who"), "t\xC3\xA9");
    type("\xC2\xB6");  // the pilcrow is refused like its single-byte form
    EXPECT_EQ(value("who"), "t\xC3\xA9");
    type("\xA9");  // a stray continuation byte
    EXPECT_EQ(value("who"), "t\xC3\xA9");
}

TEST_F(TextEntry, EnterKeepsAndEscapeRestoresTheOldText) {
    struct Case {
        int key;
        const char* result;
    } cases[] = {{kEnter, "Alice"}, {kEscape, "Bob"}};
    for (const Case& c : cases) {
        test::setText(*engine, "hero", "Bob");
        run("entertext (hero)");
        type("Alice");
        KeyDown(*engine, c.key);
        EXPECT_FALSE(input().TextInputActive);
        EXPECT_EQ(value("hero"), c.result);
    }
}

TEST_F(TextEntry, KeysGoToTheKeyTableOnlyWhileNoTextIsEntered) {
    run("entertext (who)");
    KeyDown(*engine, 'A');
    KeyDown(*engine, kEscape);
    EXPECT_FALSE(engine->input.keys['A'].down);
    EXPECT_FALSE(engine->input.keys[kEscape].down);
    KeyDown(*engine, 'A');
    type("a");
    EXPECT_TRUE(engine->input.keys['A'].down);
    EXPECT_EQ(value("who"), "");
}

TEST_F(TextEntry, NothingWhileACutsceneIsSkipped) {
    engine->script.cutmode.incutscene = true;
    engine->script.cutmode.jumpover = true;
    run("entertext (who)");
    EXPECT_FALSE(input().TextInputActive);
}

}  // namespace
}  // namespace qm

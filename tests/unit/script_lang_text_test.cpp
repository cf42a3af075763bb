/*
 * Checks that LangText turns a reference such as |#1 into the entry at that zero-based position in
 * the list for the given kind and the current language, and hands back unchanged whatever it
 * cannot resolve. A single table drives it; each row switches currentLanguage before the call.
 */
#include <gtest/gtest.h>

#include "game/engine.h"
#include "world/lang_text.h"

namespace qm {
namespace {

TEST(ScriptLangText, References) {
    Engine engine;
    // The lists differ per language and kind: speech of language 0 has entries 0 and 1, textout
    // only entry 0, and language 2 has no textout at all, so the same reference resolves in one
    // row and not in another.
    engine.world.langs[0].speech = {"Hello", "Bye"};
    engine.world.langs[0].textout = {"Exit"};
    engine.world.langs[2].speech = {"Hallo", "Tschuess"};
    struct Case {
        int language;
        const char* text;
        LangKind kind;
        const char* expected;
    } cases[] = {
        {0, "|#1", LangKind::Speech, "Bye"},
        {0, "|#00001", LangKind::Speech, "Bye"},
        {0, "|#0", LangKind::Textout, "Exit"},
        {0, "|#1", LangKind::Textout, "|#1"},  // past the end: kept as written
        {0, "|#1", LangKind::Row, "|#1"},      // empty list
        {2, "|#1", LangKind::Speech, "Tschuess"},
        {2, "|#0", LangKind::Textout, "|#0"},              // no fallback to the base language
        {0, "|#00001 and more", LangKind::Speech, "Bye"},  // only characters 3 to 7 count
        {0, "|#1a", LangKind::Speech, "|#1a"},
        {0, "|# 1", LangKind::Speech, "|# 1"},
        {0, "|#-1", LangKind::Speech, "|#-1"},
        {0, "|#", LangKind::Speech, "|#"},
        {0, "Hello |#1", LangKind::Speech, "Hello |#1"},
        {0, "#1", LangKind::Speech, "#1"},
        {11, "|#0", LangKind::Speech, "|#0"},  // no such language
    };
    for (const auto& c : cases) {
        engine.world.globals.currentLanguage = c.language;
        EXPECT_EQ(LangText(engine.world, c.text, c.kind), c.expected)
            << "language " << c.language << " '" << c.text << "'";
    }
}

}  // namespace
}  // namespace qm

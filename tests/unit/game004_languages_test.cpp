#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game004.h"
#include "game_fixture.h"
#include "world/world.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// Nine lists whose list k (1..9) holds `prefix` + k.
fixture::LanguageTexts numberedLists(const std::string& name, const std::string& prefix) {
    // Each text carries its list number, so a list that lands in the wrong place shows up in the
    // comparison.
    fixture::LanguageTexts language{.name = name};
    for (int k = 1; k <= 9; ++k)
        language.lists[k - 1] = {prefix + std::to_string(k)};
    return language;
}

// The reader goes in by pointer because a null one stands for an absent file.
void read(World& world, Lines lines) {
    GameFileReader reader("game.004", std::move(lines));
    readGame004(&reader, world);
}

TEST(Game004Languages, NewMarkIsCutFromTextListsOnly) {
    fixture::GameSpec gameSpec;
    gameSpec.baseLanguage = numberedLists("", "*NEU*t");
    gameSpec.languages = {numberedLists("English", "*NEU*t")};
    // Pointers let the loop change the two languages in place; a braced list of the objects
    // themselves would hold copies.
    for (auto* language : {&*gameSpec.baseLanguage, &gameSpec.languages[0]}) {
        // Neither line may change in any list: in one the mark is not at the start, in the other
        // it is incomplete.
        for (Lines& list : language->lists)
            list.insert(list.end(), {"x*NEU*", "*NEU"});
    }
    auto world = std::make_unique<World>();

    read(*world, fixture::game004Lines(gameSpec));

    // Voice file names (2, 4) and interface words (9) keep the mark.
    const bool keeps[] = {false, true, false, true, false, false, false, false, true};
    for (int lang : {0, 1}) {
        for (int k = 1; k <= 9; ++k) {
            const std::string text = "t" + std::to_string(k);
            // List 1 turns "*NEU*t1" into "t1", while list 2 still holds "*NEU*t2".
            const Lines expected = {keeps[k - 1] ? "*NEU*" + text : text, "x*NEU*", "*NEU"};
            EXPECT_EQ(*languageList(world->langs[lang], k), expected)
                << "language " << lang << ", list " << k;
        }
    }
}

TEST(Game004Languages, LanguagesFollowTheBaseLanguageInOrder) {
    fixture::GameSpec gameSpec;
    gameSpec.baseLanguage = numberedLists("", "base");
    gameSpec.baseLanguage->lists[0] = {"Hallo", "", "Tschüss"};  // empty lines keep line numbers
    gameSpec.languages = {numberedLists("English", "en"), numberedLists("Français", "fr")};
    auto world = std::make_unique<World>();

    read(*world, fixture::game004Lines(gameSpec));

    EXPECT_EQ(world->langs[0].speech, (Lines{"Hallo", "", "Tschüss"}));
    EXPECT_EQ(world->langs[0].kommandos, Lines{"base9"}) << "ended by the next language's line";
    EXPECT_EQ(world->langs[1].name, "English");
    EXPECT_EQ(world->langs[2].name, "Français");
    for (int lang : {1, 2}) {
        for (int k = 1; k <= 9; ++k) {
            const std::string prefix = lang == 1 ? "en" : "fr";
            EXPECT_EQ(*languageList(world->langs[lang], k), Lines{prefix + std::to_string(k)})
                << "language " << lang << ", list " << k;
        }
    }
    // The end of the file closes the last language without opening an empty one behind it.
    EXPECT_EQ(world->langs[3].name, "");
    EXPECT_TRUE(world->langs[3].speech.empty());
}

TEST(Game004Languages, LanguagesBeyondTheTenthAreDropped) {
    fixture::GameSpec gameSpec;
    // Eleven named languages and no base language. Slot 0 is not used to make space for the
    // eleventh, and none of its "l11-" texts may reach slot 10.
    for (int i = 1; i <= kMaxLanguages + 1; ++i) {
        gameSpec.languages.push_back(
            numberedLists("lang" + std::to_string(i), "l" + std::to_string(i) + "-"));
    }
    auto world = std::make_unique<World>();

    read(*world, fixture::game004Lines(gameSpec));

    EXPECT_EQ(world->langs[kMaxLanguages].name, "lang10");
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(*languageList(world->langs[kMaxLanguages], k), Lines{"l10-" + std::to_string(k)});
    }
    EXPECT_TRUE(world->langs[0].speech.empty());
}

TEST(Game004Languages, LanguageLineNameIsFieldOne) {
    auto world = std::make_unique<World>();
    Lines lines = {"0", "s"};
    // Eight separators make nine lists, so the named line below comes exactly where the ninth list
    // ends.
    for (int k = 2; k <= 9; ++k)
        lines.insert(lines.end(), {"*/*", "b" + std::to_string(k)});
    // The name stops at the first semicolon, and "extra" is dropped.
    lines.insert(lines.end(), {"*/*Deutsch;extra", "d1"});

    read(*world, lines);

    EXPECT_EQ(world->langs[0].speech, Lines{"s"});
    EXPECT_EQ(world->langs[0].kommandos, Lines{"b9"});
    EXPECT_EQ(world->langs[1].name, "Deutsch");
    EXPECT_EQ(world->langs[1].speech, Lines{"d1"}) << "the file ends inside its first list";
    EXPECT_TRUE(world->langs[1].voicespeech.empty());
}

TEST(Game004Languages, ShortFileFillsTheFirstLists) {
    auto world = std::make_unique<World>();
    // Two separators give three lists in the order 1, 2, 3. The first line, "0", belongs to none
    // of them.
    read(*world, {"0", "s", "*/*", "v", "*/*", "o"});
    EXPECT_EQ(world->langs[0].speech, Lines{"s"});
    EXPECT_EQ(world->langs[0].voicespeech, Lines{"v"});
    EXPECT_EQ(world->langs[0].offspeech, Lines{"o"});
    EXPECT_TRUE(world->langs[0].voiceoffspeech.empty());
    EXPECT_TRUE(world->langs[1].name.empty());
}

TEST(Game004Languages, AbsentFileStillCutsTheMark) {
    auto world = std::make_unique<World>();
    world->langs[0].speech = {"*NEU*a"};
    world->langs[0].voicespeech = {"*NEU*v"};
    // Slots 1 and 2 are left empty, so the cut must not stop at the first language without a name.
    world->langs[3].textout = {"*NEU*b"};

    readGame004(nullptr, *world);

    EXPECT_EQ(world->langs[0].speech, Lines{"a"});
    EXPECT_EQ(world->langs[0].voicespeech, Lines{"*NEU*v"});
    EXPECT_EQ(world->langs[3].textout, Lines{"b"});
}

}  // namespace
}  // namespace qm

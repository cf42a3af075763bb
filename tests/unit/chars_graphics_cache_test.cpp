/*
 * Checks when character pictures are loaded and dropped, using a small game loaded from a
 * temporary folder. A test moves characters by rewriting their room, runs the graphics pass or the
 * ageing step by hand, then compares the cache list as text and asks for pictures by slot. In the
 * status digits, 0 is kept, 1 is out of sight and 2 is aged, so that the next pass removes the
 * entry. The results therefore depend on the order of passes and ageing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "chars/character_steps.h"
#include "chars/graphics_cache.h"
#include "game/engine.h"
#include "game/loading/loader.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "render/image_store.h"
#include "script/execute.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {

// Characters "player" (slot 1) and "keeper" (slot 3, costume kept in memory) in "room", and
// "walker" (slot 2, the player's costume) in "garden". The player's costume also names a
// picture the image table does not know.
fixture::GameSpec cacheGame() {
    fixture::GameSpec game = fixture::minimalGame();
    game.images.push_back(fixture::imageFile("statue", fixture::solidPicture(20, 40, 0xFF808080)));
    game.looks[0].animations[16].frames[0].image1 = "missing";
    fixture::LookSpec statue = fixture::makeLook("statue", "statue", 20, 40);
    statue.memres = true;
    game.looks.push_back(statue);
    // Both new characters start as copies of the player, so walker inherits the costume and keeper
    // the room. The order of the two push_back calls below fixes their slots at 2 and 3.
    fixture::CharacterSpec walker = game.characters[0];
    walker.name = "walker";
    walker.room = "garden";
    fixture::CharacterSpec keeper = game.characters[0];
    keeper.name = "keeper";
    keeper.look = "statue";
    keeper.x = 100;
    game.characters.push_back(walker);
    game.characters.push_back(keeper);
    game.rooms.push_back(fixture::makeRoom("garden", "background"));
    return game;
}

class CharsGraphicsCache : public testing::Test {
  protected:
    void SetUp() override {
        test::installGame(engine, cacheGame(), dir.path());
        if (loadGameFiles(engine).result != LoadResult::Loaded) throw std::runtime_error("load");
        engine.world.globals.currentRoom = findRoom(engine.world, "room");
    }

    // The category comes from the slot, so one picture name can be loaded for one character and
    // absent for another: "figure" is found for slot 1 but not for slot 2 while walker is
    // elsewhere.
    bool loaded(int slot, const std::string& image) {
        return LookupImage(engine, characterImageCategory(slot), image, false) != -1;
    }

    // Each listed character with its status digit, in cache order: "player:0 keeper:1".
    std::string cache() const {
        std::string text;
        for (const CharGraphicsEntry& e : engine.characters.CharGraphicsCache) {
            if (!text.empty()) text += ' ';
            text += e.name + ':' + std::to_string(static_cast<int>(e.status));
        }
        return text;
    }

    void moveTo(int slot, const std::string& room) { engine.world.chars[slot].iswhere = room; }

    test::TempDir dir;
    Engine engine;
};

TEST_F(CharsGraphicsCache, LoadsOnSightKeepsOverOneRoomChangeThenUnloads) {
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "player:0 keeper:0");
    EXPECT_TRUE(loaded(1, "figure"));
    EXPECT_TRUE(loaded(3, "statue"));
    EXPECT_FALSE(loaded(2, "figure")) << "walker is elsewhere";
    const auto& boxes = dynamic_cast<const RecordedMessageBoxes&>(*engine.messageBoxes);
    EXPECT_TRUE(boxes.shown.empty()) << "a picture the image table lacks is skipped";

    moveTo(1, "garden");
    moveTo(3, "garden");
    // Two passes in a row take the player only from 0 to 1: without ageing in between, a repeated
    // pass does not bring the costume closer to unloading.
    characterGraphicsPass(engine);
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "player:1 keeper:0") << "a costume kept in memory is never aged";

    ageCharacterGraphicsCache(engine);
    EXPECT_EQ(cache(), "player:2 keeper:0");
    EXPECT_TRUE(loaded(1, "figure"));
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "keeper:0");
    EXPECT_FALSE(loaded(1, "figure"));
    EXPECT_TRUE(loaded(3, "statue"));
    // Unloading must also reset the picture number held in the frame, or it would still refer to a
    // picture that is gone.
    const Rframe& frame = engine.world.looks.get(findLook(engine.world, "figure")).frame(1, 1);
    EXPECT_EQ(frame.image1num, kImageUnresolved);

    moveTo(1, "room");
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "keeper:0 player:0") << "back in sight: loaded again";
    EXPECT_TRUE(loaded(1, "figure"));
}

TEST_F(CharsGraphicsCache, LoadcharPreloadsAndASharedCostumeStaysLoaded) {
    // The capital letter is deliberate input: the name matches walker regardless of case.
    ExecuteCommand(engine, "loadchar (Walker)");
    EXPECT_EQ(cache(), "walker:0");
    EXPECT_TRUE(loaded(2, "figure"));

    // This pass takes walker from 0 to 1 and appends the two visible characters behind it. Ageing
    // then makes it 2, and the pass after that removes the entry.
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "walker:1 player:0 keeper:0") << "walker is not in the current room";
    ageCharacterGraphicsCache(engine);
    characterGraphicsPass(engine);
    EXPECT_EQ(cache(), "player:0 keeper:0");
    EXPECT_TRUE(loaded(2, "figure")) << "the player still wears the costume: nothing unloaded";

    // A character already in the list must not be entered a second time.
    ExecuteCommand(engine, "loadchar (player)");
    EXPECT_EQ(cache(), "player:0 keeper:0");
}

}  // namespace
}  // namespace qm

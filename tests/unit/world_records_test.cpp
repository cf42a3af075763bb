/*
 * Pins down small rules of rooms and characters: default effect shapes, the first animation for a
 * direction, the centring offset of a room, item spacing and when a look counts as having a bored
 * animation. Most tests walk a table of cases that sit on both sides of a limit.
 */
#include <gtest/gtest.h>

#include <utility>

#include "world/character.h"
#include "world/look.h"
#include "world/room.h"

namespace qm {
namespace {

TEST(WorldFxShape, DefaultsDependOnTheShapeNumber) {
    const Rroom room;
    for (int k = 1; k <= kMaxFxShapes; ++k) {
        SCOPED_TRACE(k);
        const Rfxshape& s = room.fxshape[k];
        EXPECT_FALSE(s.active);
        EXPECT_FALSE(s.useroompos);
        EXPECT_EQ(s.style, 0);
        EXPECT_EQ(s.roomname, "");
        EXPECT_EQ(s.middle, 15);
        // The extra parentheses keep the preprocessor from splitting the argument at the comma
        // inside the braces.
        EXPECT_EQ(s.ziehmitte, (TPoint{0, 0}));
        EXPECT_EQ(s.mirrorview, (TPoint{-20, -20}));
        EXPECT_EQ(s.strength, 125u);
        // Shapes start 105 pixels apart. Shape 2, for example, has the corners (210, 100), (310,
        // 100), (210, 200) and (210, 200) again.
        EXPECT_EQ(s.ecken[1], (TPoint{105 * k, 100}));
        EXPECT_EQ(s.ecken[2], (TPoint{105 * k + 100, 100}));
        EXPECT_EQ(s.ecken[3], (TPoint{105 * k, 200}));
        EXPECT_EQ(s.ecken[4], (TPoint{105 * k, 200}));
    }
}

TEST(WorldStartAktion, DirectionFourStartsWithAnimationThree) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (auto [direction, aktion] : cases) {
        EXPECT_EQ(startAktion(direction), aktion) << direction;
    }
}

TEST(WorldRoomWx, CentresNarrowRoomsOnlyInWidescreenGames) {
    struct Case {
        bool widescreen;
        int gameWidth;
        int roomWidth;
        int wx;
    };
    // The offset is half the spare width: (1280 - 1024) / 2 = 128, and 213 / 2 gives 106. A room
    // as wide as the game or wider gets 0, not a negative offset.
    const Case cases[] = {
        {true, 1280, 1024, 128}, {true, 853, 640, 106},  // odd difference rounds down
        {true, 1280, 1280, 0},   {true, 1280, 2000, 0}, {false, 1280, 1024, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roomWx(c.widescreen, c.gameWidth, c.roomWidth), c.wx)
            << c.widescreen << " " << c.gameWidth << " " << c.roomWidth;
    }
}

TEST(WorldItemSpacing, IsFiveOnlyInGames320Wide) {
    EXPECT_EQ(defaultItemSpacing(320), 5);
    EXPECT_EQ(defaultItemSpacing(640), 10);
    EXPECT_EQ(defaultItemSpacing(321), 10);
}

TEST(WorldLookHasBored, NeedsAnImageInTheFirstFrameOfAnimation13Or14) {
    struct Case {
        int animation;
        int frame;
        bool secondImage;
        bool bored;
    };
    // Either image is enough, but it must be in frame 1. Animations 12 and 15 border the accepted
    // pair from both sides.
    const Case cases[] = {
        {13, 1, false, true},  {14, 1, true, true},   {13, 2, false, false},
        {12, 1, false, false}, {15, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << "/" << c.frame);
        Rcharacter look;
        Rframe f;
        (c.secondImage ? f.image2 : f.image1) = "idle";
        look.frame.set(c.animation, c.frame, f);
        EXPECT_EQ(lookHasBored(look), c.bored);
    }
    Rcharacter scriptOnly;
    Rframe f;
    // A script line makes a frame count for frameCount, but not here: only an image does.
    f.skriptzeile = "playsound (yawn)";
    scriptOnly.frame.set(13, 1, f);
    EXPECT_FALSE(lookHasBored(scriptOnly));
}

}  // namespace
}  // namespace qm

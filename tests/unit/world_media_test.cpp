/*
 * Checks how media entries are stored by number and turned into file names. Lookups ignore case
 * but give back the stored spelling, with ImageFileName joining name and extension and
 * soundExtension giving just the extension in lower case. Each test starts from the two small
 * stores filled in SetUp.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "world/media.h"

namespace qm {
namespace {

class WorldMedia : public testing::Test {
  protected:
    void SetUp() override {
        images.append("Door_Open", "png");
        images.append("door_open", "jpg");  // same name again: the first entry wins
        images.append("sky", "bmp");
        sounds.append("Step", "WAV");
        sounds.append("theme", "ogg");
    }
    Rmediaspeicher images;
    Rmediaspeicher sounds;
};

TEST_F(WorldMedia, ImageFileNameKeepsTheStoredNameAndIgnoresCase) {
    EXPECT_EQ(ImageFileName(images, "door_open"), "Door_Open.png");
    EXPECT_EQ(ImageFileName(images, "DOOR_OPEN"), "Door_Open.png");
    EXPECT_EQ(ImageFileName(images, "sky"), "sky.bmp");
}

TEST_F(WorldMedia, UnknownNamesGiveMinusOne) {
    for (const char* name : {"door", "door_open ", "clouds", ""}) {
        SCOPED_TRACE(name);
        // The two report a miss differently: ImageFileName with the text "-1", soundExtension with
        // an empty optional.
        EXPECT_EQ(ImageFileName(images, name), "-1");
        EXPECT_EQ(soundExtension(sounds, name), std::nullopt);
    }
    EXPECT_EQ(ImageFileName(Rmediaspeicher{}, "sky"), "-1");
}

TEST_F(WorldMedia, SoundExtensionIsLowerCasedWithAFullStop) {
    EXPECT_EQ(soundExtension(sounds, "step"), ".wav");
    EXPECT_EQ(soundExtension(sounds, "STEP"), ".wav");
    EXPECT_EQ(soundExtension(sounds, "theme"), ".ogg");
    EXPECT_EQ(soundExtension(images, "sky"), ".bmp");
}

TEST_F(WorldMedia, EntriesAreOneBasedUpTo15000) {
    EXPECT_EQ(images.find("sky"), 3);
    EXPECT_EQ(images.count(), 3);
    // Refused writes must leave the count at 3, which is checked right after.
    EXPECT_FALSE(images.set(0, "zero", "png"));
    EXPECT_FALSE(images.set(kMaxMediaEntries + 1, "over", "png"));
    EXPECT_EQ(images.count(), 3);

    ASSERT_TRUE(images.set(kMaxMediaEntries, "last", "gif"));
    EXPECT_EQ(ImageFileName(images, "last"), "last.gif");
    // The highest entry is now taken, so append fails even though the entries between 3 and it
    // were never set: it adds after the last entry and doesn't fill gaps.
    EXPECT_FALSE(images.append("full", "png"));
    EXPECT_EQ(images.get(kMaxMediaEntries + 1).name, "");
}

}  // namespace
}  // namespace qm

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/picture_file.h"
#include "temp_dir.h"

namespace qm {
namespace {

TEST(PlatformPictureFile, PngRoundTripKeepsEveryChannelInPlace) {
    test::TempDir dir;
    const auto file = dir / "p.png";
    // 3 x 2, rows from the top, 0xAARRGGBB; one pixel half transparent.
    const std::vector<uint32_t> argb = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                        0x80102030, 0xFFFFFFFF, 0x00000000};
    ASSERT_TRUE(writePng(file, 3, 2, argb));

    const std::optional<PictureSize> size = readPictureSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);

    const std::optional<RgbaPicture> picture = decodePicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0,   255, 0,   255, 0, 0, 255, 255,
                                       16,  32, 48, 128, 255, 255, 255, 255, 0, 0, 0,   0};
    EXPECT_EQ(picture->bytes, rgba);
}

TEST(PlatformPictureFile, UnreadableFilesAndShortPixelListsFail) {
    test::TempDir dir;
    std::ofstream(dir / "junk.png", std::ios::binary) << "not a picture";
    for (const char* name : {"missing.png", "junk.png"}) {
        EXPECT_FALSE(decodePicture(dir / name)) << name;
        EXPECT_FALSE(readPictureSize(dir / name)) << name;
    }
    const std::vector<uint32_t> three(3, 0xFF000000);
    EXPECT_FALSE(writePng(dir / "short.png", 2, 2, three));
    EXPECT_FALSE(writePng(dir / "none" / "p.png", 3, 1, three));
}

}  // namespace
}  // namespace qm

/*
 * Checks the reading of config.cfg at two levels: the lookup of one key in a list of lines, and
 * the display settings built from such values. At the lower level "-1" stands for a value that was
 * not found; the upper level turns that into defaults, and reports text that is not a number as an
 * error.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "temp_dir.h"
#include "util/text_file.h"

namespace qm {
namespace {

struct ConfigCase {
    const char* what;
    std::vector<std::string> lines;
    const char* key;
    const char* expected;
};

// "Not found" and "found but empty" differ: "Screenmode=2" gives "-1", while "Screenmode =2"
// matches the key and gives an empty value.
TEST(AppConfig, KeyMatchingRule) {
    const ConfigCase cases[] = {
        {"exact key", {"Screenmode = 2"}, "Screenmode", "2"},
        {"key without blank is not the key", {"Screenmode=2"}, "Screenmode", "-1"},
        {"blank only after the equals sign", {"Screenmode =2"}, "Screenmode", ""},
        {"several matches: the last wins",
         {"Monitor = 1", "Monitor = 2", "Other = 5"},
         "Monitor",
         "2"},
        {"key that merely starts the line", {"Screenmodes = 4"}, "Screenmode", "-1"},
        {"case matters", {"screenmode = 2"}, "Screenmode", "-1"},
        {"value keeps everything after the separator", {"Device = 1 ; x"}, "Device", "1 ; x"},
        {"missing key", {"V-Sync = 1"}, "Monitor", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(configValueOf(c.lines, c.key), c.expected) << c.what;
}

// A missing file looks the same to the caller as a missing key.
TEST(AppConfig, MissingFileGivesMinusOne) {
    test::TempDir dir;
    EXPECT_EQ(readConfigValue(dir / "config.cfg", "Screenmode"), "-1");
}

TEST(AppConfig, DisplaySettingsDefaultsAndValues) {
    test::TempDir dir;
    // Nothing has been written to the folder yet, so this result and the developer mode one below
    // are pure defaults.
    auto none = readDisplaySettings(dir.path(), false);
    ASSERT_TRUE(none.settings);
    EXPECT_EQ(none.settings->screenMode, 0) << "full screen without developer mode";
    EXPECT_EQ(none.settings->soundDevice, -1);
    EXPECT_FALSE(none.settings->vsync);
    EXPECT_EQ(readDisplaySettings(dir.path(), true).settings->screenMode, 1)
        << "developer mode opens a window at 1x";

    writeTextLines(dir / "config.cfg", {"V-Sync = 1", "Screenmode = 3", "Monitor = 2",
                                        "Sounddevice = 0", "Device = 2"});
    // Developer mode only changes the default: the 3 from the file wins over window mode 1.
    auto set = readDisplaySettings(dir.path(), true);
    ASSERT_TRUE(set.settings);
    EXPECT_TRUE(set.settings->vsync);
    EXPECT_EQ(set.settings->screenMode, 3);
    EXPECT_EQ(set.settings->monitor, 2);
    EXPECT_EQ(set.settings->soundDevice, -1) << "device 0 is the default device";
    EXPECT_EQ(set.settings->device, RenderProvider::Direct3D11);
}

// The message has to name the file, the key and the rejected value, so that a player can find the
// line to correct.
TEST(AppConfig, NonNumberIsAClearError) {
    test::TempDir dir;
    writeTextLines(dir / "config.cfg", {"Screenmode = big"});
    auto r = readDisplaySettings(dir.path(), false);
    EXPECT_FALSE(r.settings);
    EXPECT_NE(r.error.find("config.cfg"), std::string::npos);
    EXPECT_NE(r.error.find("Screenmode"), std::string::npos);
    EXPECT_NE(r.error.find("'big'"), std::string::npos);
}

}  // namespace
}  // namespace qm

/*
 * Runs the engine's startup against a throwaway home, temporary folder and game, and checks what
 * it leaves in the engine, on disk and in the recorded message boxes. SetUp builds a game that
 * starts; each fixture test then changes one condition, calls run and looks at the outcome. Ready
 * means the folders are prepared, SilentEnd shows no box, and Terminate comes with at least one
 * box. The user folder and the work folder are both named after the stripped game title unless the
 * command line sets them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/startup.h"
#include "game/engine.h"
#include "temp_dir.h"
#include "util/text_file.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// A game folder with game.nfo and the required files, and a private home.
class AppStartupTest : public ::testing::Test {
  protected:
    // Home and temporary folder both point below the test's own root, so a run does not touch the
    // real ones of the user running the tests.
    void SetUp() override {
        fs::create_directories(data());
        // The lines are title, height, width: the height comes before the width.
        writeNfo({"Monkey: Tales?", "480", "640"});
        for (const char* f : {"game.dat", "font.png", "hole.png"})
            touch(data() / f);
        env.home = (root / "home").string();
        env.tempDir = root / "tmp";
        fs::create_directories(env.tempDir);
        cl.gameRoot = root / "game";
    }

    fs::path data() const { return root / "game" / "data"; }
    void writeNfo(const std::vector<std::string>& lines) {
        writeTextLines(data() / "game.nfo", lines);
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path gamesFolder() const { return root / "home" / "Documents" / "Pixmire Games"; }
    fs::path privateBase() const {
        // The name carries the effective user id and must match the one startup builds when no
        // runtime folder is set.
        return env.tempDir / ("quillmire-" + std::to_string(geteuid()));
    }

    StartupResult run() { return startUp(engine, cl, env, boxes); }

    // Declared first, so it is destroyed last: the folder is still there while the engine is torn
    // down.
    test::TempDir root;
    UserEnvironment env;
    CommandLine cl;
    Engine engine;
    RecordedMessageBoxes boxes;
};

TEST_F(AppStartupTest, PreparesFoldersAndFiles) {
    // The work folder exists before the run, with a file and a sub-folder in it, to show what the
    // clearing removes. The base needs mode 0700, because startup refuses one that others can
    // reach.
    fs::create_directories(privateBase() / "Monkey Tales" / "fonts");
    ::chmod(privateBase().c_str(), 0700);
    touch(privateBase() / "Monkey Tales" / "stale.png");

    auto r = run();
    ASSERT_EQ(r.outcome, StartupOutcome::Ready) << r.reason;
    EXPECT_TRUE(boxes.shown.empty());
    // The caption keeps the title as written; GameTitle and the folder names use the stripped
    // form, without the colon and question mark.
    EXPECT_EQ(engine.game.caption, "Monkey: Tales?");
    EXPECT_EQ(engine.world.globals.GameTitle, "Monkey Tales");
    EXPECT_EQ(engine.world.globals.GameHeight, 480);
    EXPECT_EQ(engine.world.globals.GameWidth, 640);
    EXPECT_FALSE(engine.game.widescreen);

    EXPECT_EQ(engine.folders.user, gamesFolder() / "Monkey Tales");
    EXPECT_TRUE(fs::exists(gamesFolder() / "ichlaufe.txt"));
    auto slots = readTextLines(engine.folders.user / "saves" / "saves.ini");
    ASSERT_TRUE(slots);
    // An assertion rather than an expectation, since front() and back() need a list that is not
    // empty.
    ASSERT_EQ(slots->size(), 10u);
    EXPECT_EQ(slots->front(), "save1");
    EXPECT_EQ(slots->back(), "save10");

    EXPECT_EQ(engine.folders.work, privateBase() / "Monkey Tales");
    EXPECT_FALSE(fs::exists(engine.folders.work / "stale.png")) << "old files are deleted";
    EXPECT_TRUE(fs::exists(engine.folders.work / "fonts")) << "sub-folders stay";
}

TEST_F(AppStartupTest, KeepsAnExistingSavesIni) {
    fs::create_directories(gamesFolder() / "Monkey Tales" / "saves");
    writeTextLines(gamesFolder() / "Monkey Tales" / "saves" / "saves.ini", {"My slot"});
    ASSERT_EQ(run().outcome, StartupOutcome::Ready);
    // One line left shows that the ten default names were not written over the player's own.
    EXPECT_EQ(readTextLines(engine.folders.user / "saves" / "saves.ini")->size(), 1u);
}

TEST(AppStartup, StripTitle) {
    const std::pair<std::string, std::string> cases[] = {
        {"Plain Title", "Plain Title"},
        {"A: B?", "A B"},
        {"\"*/:<>?\\|", ""},
        {"Caf\xC3\xA9 <3>", "Caf\xC3\xA9 3"},
    };
    // Only the listed punctuation goes; the two bytes of a UTF-8 letter pass through unchanged,
    // and "?" alone would leave an empty title.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(stripTitle(in), out) << in;
}

TEST_F(AppStartupTest, EndsSilentlyWithoutAGame) {
    fs::remove(data() / "game.nfo");
    auto r = run();
    EXPECT_EQ(r.outcome, StartupOutcome::SilentEnd);
    EXPECT_NE(r.reason.find("game.nfo"), std::string::npos);
    EXPECT_TRUE(boxes.shown.empty());
    // The missing game.nfo ends the run before any folder is made, so even the home folder does
    // not appear.
    EXPECT_FALSE(fs::exists(root / "home")) << "nothing is created";
}

TEST_F(AppStartupTest, EndsSilentlyWhenTheTitleStripsToNothing) {
    // The title consists of stripped characters only, which leaves no name for the game's folders.
    writeNfo({"?:*", "480", "640"});
    auto r = run();
    EXPECT_EQ(r.outcome, StartupOutcome::SilentEnd);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(fs::exists(gamesFolder() / "ichlaufe.txt")) << "no marker left behind";
}

TEST_F(AppStartupTest, BadGameNfoIsAClearError) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Game", "tall", "640"}, "line 2"},
        {{"Game", "480"}, "line 3"},
        {{"Game", "0", "640"}, "line 2"},
    };
    for (const auto& [lines, where] : cases) {
        writeNfo(lines);
        // The boxes pile up over the runs of one test, so they are cleared to count those of this
        // case alone.
        boxes.shown.clear();
        EXPECT_EQ(run().outcome, StartupOutcome::Terminate);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].text.find("game.nfo"), std::string::npos);
        EXPECT_NE(boxes.shown[0].text.find(where), std::string::npos) << boxes.shown[0].text;
    }
}

TEST_F(AppStartupTest, ReportsEveryMissingRequiredFile) {
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"game.dat"}, {"data\\game.dat could not be found!"}},
        {{"font.png"}, {"data\\font.png could not be found!"}},
        {{"hole.png"}, {"data\\hole.png could not be found!"}},
        {{"hole.png", "game.dat", "font.png"},
         {"data\\game.dat could not be found!", "data\\font.png could not be found!",
          "data\\hole.png could not be found!"}},
    };
    for (const auto& [missing, messages] : cases) {
        // Puts back what the previous case removed, so that only this case's files are missing.
        for (const char* f : {"game.dat", "font.png", "hole.png"})
            touch(data() / f);
        for (const auto& f : missing)
            fs::remove(data() / f);
        boxes.shown.clear();
        EXPECT_EQ(run().outcome, StartupOutcome::Terminate);
        std::vector<std::string> shown;
        for (const auto& s : boxes.shown)
            shown.push_back(s.text);
        // The order is compared too: with three files missing the boxes come as game.dat,
        // font.png, hole.png, whatever order they were removed in.
        EXPECT_EQ(shown, messages);
        EXPECT_TRUE(fs::exists(engine.folders.user / "saves" / "saves.ini"))
            << "the steps after the check still run";
    }
}

TEST_F(AppStartupTest, FolderOverridesFromTheCommandLine) {
    cl.userDir = root / "portable" / "user";
    cl.workDir = root / "portable" / "work";
    ASSERT_EQ(run().outcome, StartupOutcome::Ready);
    // An override is used exactly as given, with no title folder added below it. The marker file
    // moves into the user folder as well.
    EXPECT_EQ(engine.folders.user, *cl.userDir);
    EXPECT_EQ(engine.folders.work, *cl.workDir);
    EXPECT_TRUE(fs::exists(*cl.userDir / "saves" / "saves.ini"));
    EXPECT_TRUE(fs::exists(*cl.userDir / "ichlaufe.txt"));
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST_F(AppStartupTest, DocumentsFolderFromUserDirs) {
    fs::create_directories(root / "home" / ".config");
    writeTextLines(root / "home" / ".config" / "user-dirs.dirs",
                   {"# comment", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\""});
    ASSERT_EQ(run().outcome, StartupOutcome::Ready);
    EXPECT_EQ(engine.folders.user, root / "home" / "Dokumente" / "Pixmire Games" / "Monkey Tales");

    // The environment variable wins, although user-dirs.dirs still names the other folder.
    env.xdgDocumentsDir = (root / "docs").string();
    ASSERT_EQ(run().outcome, StartupOutcome::Ready);
    EXPECT_EQ(engine.folders.user, root / "docs" / "Pixmire Games" / "Monkey Tales");
}

TEST_F(AppStartupTest, RefusesAWorkFolderOthersCanReach) {
    fs::create_directories(privateBase());
    ::chmod(privateBase().c_str(), 0777);
    // Mode 0777 lets other users in, so startup stops with a box naming the folder instead of
    // using it or changing its rights.
    EXPECT_EQ(run().outcome, StartupOutcome::Terminate);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(privateBase().string()), std::string::npos);

    // A link planted in its place is refused too, even when it points at a private folder.
    fs::remove(privateBase());
    fs::create_directories(root / "elsewhere");
    ::chmod((root / "elsewhere").c_str(), 0700);
    // The target has mode 0700, so only the link itself can be the ground for refusal.
    fs::create_directory_symlink(root / "elsewhere", privateBase());
    boxes.shown.clear();
    EXPECT_EQ(run().outcome, StartupOutcome::Terminate);
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "Monkey Tales"));
}

TEST_F(AppStartupTest, RuntimeFolderIsPreferred) {
    fs::create_directories(root / "run");
    ::chmod((root / "run").c_str(), 0700);
    env.xdgRuntimeDir = (root / "run").string();
    ASSERT_EQ(run().outcome, StartupOutcome::Ready);
    // Below the runtime folder the base is plain "quillmire", without the user id that the
    // temporary folder needs.
    EXPECT_EQ(engine.folders.work, root / "run" / "quillmire" / "Monkey Tales");
}

}  // namespace
}  // namespace qm

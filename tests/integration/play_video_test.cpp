/*
 * Runs script commands such as playavi, stopavi and moviewait in a game inside the test process
 * and compares the film state, script waits and mixed sound with exact tick counts. The fixture
 * starts a fresh game for each test and waits for the full screen; a test then issues commands
 * directly or through a cutscene and steps frames of 20 ms. Two measures of time run side by side:
 * the film's countdown in game ticks, which decides when it ends, and its clock in milliseconds,
 * which picks the picture. Many checks hold only on one exact frame, so an extra frame() call
 * shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "film.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/key_events.h"
#include "game_fixture.h"
#include "input/builtin_menu.h"
#include "platform/key_codes.h"
#include "running_game.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

constexpr uint32_t kRed = 0xFFE02020;
constexpr uint32_t kGreen = 0xFF20E020;
constexpr uint32_t kBlue = 0xFF2020E0;
constexpr uint32_t kWhite = 0xFFF0F0F0;

// The intro: 12.4 seconds in four colours (3.1 s each), with a tone.
const fixture::Film& introFilm() {
    // Built on first use and then shared, so the references handed out stay valid for later tests.
    static const fixture::Film film{.seconds = 12.4, .colours = {kRed, kGreen, kBlue, kWhite}};
    return film;
}
const std::string& introBytes() {
    // Encoded once per process; the game is set up anew for each test, and would otherwise encode
    // the film again each time.
    static const std::string bytes = fixture::encodeFilm(introFilm());
    return bytes;
}
const std::string& shortBytes() {
    static const std::string bytes =
        fixture::encodeFilm({.seconds = 1.0, .colours = {kGreen}, .toneHz = 0});
    return bytes;
}

// The minimal game with a main script that counts its runs, and films: "intro", "short" (one
// second, silent), "broken" (not a film), "gone" (listed, but not in movie.dat). The cutscene
// "show" plays the intro and waits for it.
fixture::GameSpec videoGame() {
    using namespace fixture;
    GameSpec game = minimalGame();
    game.mainScript = "main";
    game.cutscenes.push_back({"main", {"setnum (ticks; +1)"}, {}});
    game.cutscenes.push_back({"show", {"playavi (Intro; TRUE)", "setnum (after; 1)"}, {}});
    MediaFile gone = rawFile("gone", "gone.avi", "");
    // Keeps the list entry while leaving the film's bytes out of the archive, so the lookup by
    // name succeeds and the failure comes later, at reading.
    gone.inArchive = false;
    game.movies = {rawFile("Intro", "intro.avi", introBytes()),
                   rawFile("short", "short.avi", shortBytes()),
                   rawFile("broken", "broken.avi", "RIFF but nothing a film reader can use"), gone};
    return game;
}

// Inherits RunningGame as protected because the class behind each TEST_F derives from this one and
// uses engine, clock and frame() directly.
class PlayVideo : public testing::Test, protected test::RunningGame {
  protected:
    void SetUp() override {
        start(videoGame());
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }
    // Acts at once, outside a tick: a wait set this way still has its full value when the test
    // reads it, with no tick counted off.
    void exec(const std::string& command) { ExecuteCommand(engine, command); }
    // Refers to the live state, so a value needed after the next command must be copied first.
    const FilmState& film() const { return engine.film; }
    // The loudest sample of `frames` frames mixed now.
    float loudest(size_t frames = 4096) {
        // The mixer writes two floats per frame, one for each side.
        std::vector<float> out(frames * 2);
        engine.audio->mix(out.data(), frames);
        float peak = 0;
        for (float s : out)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
    size_t consoleLinesWith(const std::string& fragment) const {
        return static_cast<size_t>(
            std::count_if(engine.console.lines().begin(), engine.console.lines().end(),
                          [&](const std::string& line) { return line.find(fragment) != npos; }));
    }
    // Usable in the member function above because bodies inside a class see all its members.
    static constexpr size_t npos = std::string::npos;
};

TEST_F(PlayVideo, ATwelvePointFourSecondFilmRuns650TicksAndTheScriptWaitsThirteenSeconds) {
    exec("cutscene (show)");
    // Stops on the very frame that starts the film, before its countdown has moved; ten frames is
    // only the limit for a film that never starts.
    for (int i = 0; i < 10 && !film().playing(); ++i)
        frame();
    ASSERT_TRUE(film().playing());
    // The name is in lower case, while the file in the work folder takes the listed name "Intro"
    // and not the source name "intro.avi".
    EXPECT_EQ(film().name, "intro");
    EXPECT_EQ(film().file, "Intro.avi");
    EXPECT_TRUE(std::filesystem::exists(engine.folders.work / "Intro.avi"));
    // Whole seconds plus one, at 50 ticks a second: 12.4 gives 12 + 1 = 13, and 13 x 50 = 650.
    EXPECT_EQ(film().countdown, 650);
    EXPECT_EQ(engine.script.waits.general, 649) << "wait (13), counted once in its tick";

    frame(648);
    EXPECT_TRUE(film().playing());
    EXPECT_EQ(film().countdown, 2);
    frame();
    EXPECT_FALSE(film().playing()) << "removed when the countdown comes down to 1";
    EXPECT_EQ(film().countdown, 0);
    EXPECT_EQ(number("after"), 0);
    frame();
    EXPECT_EQ(number("after"), 1) << "the script goes on after 650 ticks";
}

TEST_F(PlayVideo, ThePictureFollowsTheClockAndTheLastOneStaysAfterTheEnd) {
    exec("playavi (intro)");
    EXPECT_EQ(engine.script.waits.general, 0) << "no wait without true";
    // Each 20 ms frame of the game moves the film on by 20 ms; its picture n is due at
    // (n - 1) x 40 ms, and the colours change every 3.1 s.
    const struct {
        int frames;
        int64_t number;
        uint32_t colour;
    } cases[] = {{1, 1, kRed},       {50, 26, kRed},    {100, 51, kRed},
                 {200, 101, kGreen}, {400, 201, kBlue}, {600, 301, kWhite}};
    int done = 0;
    // The frame counts are totals, so each pass steps only the difference. For 200 frames the
    // clock is at 4000 ms: 4000 / 40 + 1 = picture 101, and 4.0 s lies in the second colour,
    // between 3.1 and 6.2 s.
    for (const auto& c : cases) {
        frame(c.frames - done);
        done = c.frames;
        ASSERT_NE(film().frame, nullptr);
        EXPECT_EQ(film().frameMs, 20 * c.frames);
        EXPECT_EQ(film().frame->number, c.number) << "after " << c.frames << " frames";
        const uint32_t pixel = film().frame->pixels[100];
        // Compares blue, green and red separately and leaves out alpha; a decoded channel may
        // differ from the source colour by up to 12.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((pixel >> shift) & 0xFF, (c.colour >> shift) & 0xFF, 12)
                << "after " << c.frames << " frames";
    }
    exec("playavi (short)");
    // The countdown of 100 ticks outlasts the 50 ticks of pictures, so the film still counts as
    // playing and holds its last picture.
    frame(60);  // 1.2 s into a one-second film of 25 pictures
    ASSERT_NE(film().frame, nullptr);
    EXPECT_TRUE(film().playing());
    EXPECT_EQ(film().frame->number, 25);
}

TEST_F(PlayVideo, ASecondFilmStopsTheFirst) {
    exec("playavi (intro)");
    frame(10);
    // Copied now, because the second film sets the channel to 0, the value for no sound.
    const uint32_t firstSound = film().soundChannel;
    ASSERT_NE(firstSound, 0u);
    const uint64_t starts = film().starts;
    exec("playavi (short)");
    EXPECT_EQ(film().name, "short");
    EXPECT_EQ(film().countdown, 100);
    EXPECT_EQ(film().starts, starts + 1);
    EXPECT_EQ(film().frame, nullptr) << "no picture of the first film is left";
    EXPECT_FALSE(engine.audio->status(firstSound).playing) << "its sound is gone";
    EXPECT_EQ(film().soundChannel, 0u) << "the second film has no sound";
}

TEST_F(PlayVideo, StopaviOnlyActsWhileAFilmPlays) {
    const size_t lines = engine.console.lines().size();
    exec("stopavi ()");
    EXPECT_FALSE(film().playing());
    EXPECT_EQ(engine.console.lines().size(), lines);

    exec("playavi (intro)");
    frame(5);
    const uint32_t sound = film().soundChannel;
    exec("stopvideo ()");
    EXPECT_FALSE(film().playing());
    EXPECT_EQ(film().decoder, nullptr);
    EXPECT_FALSE(engine.audio->status(sound).playing);
    // Further frames show that no picture turns up after the stop.
    frame(5);
    EXPECT_EQ(film().frame, nullptr);
}

TEST_F(PlayVideo, MoviewaitFreezesTheGameForWallClockTimeWhileTheFilmRunsOn) {
    exec("playavi (intro)");
    frame(2);
    const int ticks = number("ticks");
    const int64_t filmMs = film().frameMs;
    // The comma is a decimal sign: 2,5 seconds become 2500 ms, or 125 frames.
    exec("moviewait (2,5)");
    EXPECT_TRUE(engine.timing.movieWait);
    EXPECT_EQ(engine.timing.movieDeadlineMs, clock->nowMs() + 2500);
    const WaitCounters& w = engine.script.waits;
    EXPECT_EQ(std::vector<int32_t>({w.general, w.main, w.loop1, w.loop2}),
              std::vector<int32_t>({2, 2, 2, 2}));
    const int32_t countdown = film().countdown;

    frame(124);  // 2480 ms
    EXPECT_TRUE(engine.timing.movieWait);
    EXPECT_EQ(film().countdown, countdown) << "the film's countdown stands still";
    EXPECT_EQ(number("ticks"), ticks) << "so does the main script";
    EXPECT_EQ(film().frameMs, filmMs + 124 * 20) << "the film's clock runs on";
    // The game ticks again in the same frame that meets the deadline, hence the countdown one
    // lower.
    frame();  // 2500 ms: the deadline has come
    EXPECT_FALSE(engine.timing.movieWait);
    EXPECT_EQ(film().countdown, countdown - 1);
    frame(2);  // the main script's wait of 2 runs out
    EXPECT_EQ(number("ticks"), ticks + 1);
}

TEST_F(PlayVideo, FilmsThatCannotBeDecodedShowBlackForTheirCountdownAndSayWhy) {
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"broken", "Cannot play film broken.avi: "},
                 {"gone", "Cannot play film gone.avi: not in movie.dat"}};
    // The first reason is matched only up to the colon, leaving the decoder's own wording open.
    // With a countdown of 50, 48 frames bring it to 2 and the next one ends the film.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(std::string("playavi (") + c.name + "; true)");
        EXPECT_TRUE(film().playing());
        EXPECT_EQ(film().decoder, nullptr);
        EXPECT_EQ(film().countdown, 50) << "no length: 0 seconds plus one";
        EXPECT_EQ(engine.script.waits.general, 50) << "true still waits";
        EXPECT_EQ(consoleLinesWith(c.why), 1u);
        frame(48);
        EXPECT_TRUE(film().playing());
        EXPECT_EQ(film().frame, nullptr) << "black";
        frame();
        EXPECT_FALSE(film().playing());
    }
}

TEST_F(PlayVideo, ANameMissingFromTheMovieListShowsNothingAndDoesNotWait) {
    exec("playavi (intro)");
    exec("playavi (nosuchfilm; true)");
    // The running film is stopped even though the new name is not found, and the true argument
    // sets no wait.
    EXPECT_FALSE(film().playing()) << "the film before it is stopped";
    EXPECT_EQ(engine.script.waits.general, 0);
    EXPECT_EQ(consoleLinesWith("Film nosuchfilm is not in the movie list"), 1u);
}

TEST_F(PlayVideo, EscapeStopsTheFilmAndEndsAMovieWait) {
    exec("playavi (intro)");
    exec("moviewait (10)");
    // Only 60 ms of the 10 seconds have passed, so the key and not the deadline ends the wait.
    frame(3);
    pressKey(engine, vk::kEscape);
    EXPECT_FALSE(film().playing());
    EXPECT_FALSE(engine.timing.movieWait);
}

TEST_F(PlayVideo, NothingStartsWhileACutsceneIsSkipped) {
    Rcutmode& cut = engine.script.cutmode;
    // Set by hand, so the commands meet a skip in progress without any cutscene running.
    cut.incutscene = cut.jumpover = true;
    exec("playavi (intro; true)");
    exec("moviewait (3)");
    EXPECT_FALSE(film().playing());
    EXPECT_FALSE(engine.timing.movieWait);
    EXPECT_EQ(engine.script.waits.general, 0);
    cut.incutscene = cut.jumpover = false;
}

TEST_F(PlayVideo, TheFilmsSoundPlaysInTheMixerAlsoThroughTheMenusPause) {
    // Silence beforehand shows that the later peak comes from the film. No frame is run in this
    // test: the sound starts with the command itself.
    EXPECT_LT(loudest(), 0.01f);
    exec("playavi (intro)");
    ASSERT_NE(film().soundChannel, 0u);
    const ChannelStatus status = engine.audio->status(film().soundChannel);
    EXPECT_TRUE(status.playing);
    EXPECT_EQ(status.baseFrequency, 22050.0f);
    EXPECT_GT(loudest(), 0.2f) << "the tone of volume 0.3";
    openBuiltinMenu(engine);
    EXPECT_GT(loudest(), 0.2f) << "the film keeps its sound while the menu pauses the rest";
    closeBuiltinMenu(engine);
    exec("stopavi ()");
    EXPECT_LT(loudest(), 0.01f);
}

TEST_F(PlayVideo, ShutdownFreesTheFilmsSoundBeforeTheSoundOutputAndStopsTheFilm) {
    exec("playavi (intro)");
    frame(3);
    // Kept because destroying the window resets the film's channel to 0, while the mixer can still
    // be asked about the old number.
    const uint32_t sound = film().soundChannel;
    ASSERT_TRUE(requestClose(engine));
    EXPECT_TRUE(film().playing()) << "the state stays readable until the window goes";
    destroyWindow(engine);
    EXPECT_FALSE(film().playing());
    EXPECT_EQ(film().soundChannel, 0u);
    EXPECT_FALSE(engine.audio->status(sound).playing);
}

}  // namespace
}  // namespace qm

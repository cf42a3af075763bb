#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl_window.h"
#include "render/drawing_clip.h"
#include "render/gl/gl_canvas.h"

// The GL canvas leaves out clears and cuts draws where they cannot change a pixel, and draws a
// pass again only where it changed: these check that what it leaves out never shows.

namespace qm {
namespace {

// Alpha is the top byte, so these three are opaque, and 0x00000000 is the transparent clear.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kGreen = 0xFF00FF00;
constexpr int kEdge = 32;

class GlCanvasSkips : public testing::Test {
  protected:
    static void SetUpTestSuite() { video_ = std::make_unique<VideoSubsystem>(); }
    static void TearDownTestSuite() { video_.reset(); }

    void SetUp() override {
        if (!video_->started())
            GTEST_SKIP() << "No SDL video (run with SDL_VIDEODRIVER=offscreen): "
                         << video_->error();
        std::string error;
        window_ = SdlWindow::open(
            {.caption = "gl canvas skips", .width = 64, .height = 64, .hidden = true}, error);
        if (!window_) GTEST_SKIP() << "No OpenGL window: " << error;
        // The canvas takes over the context. If either step fails, canvas_ stays null and the test
        // is skipped with the error text.
        if (std::unique_ptr<GlContext> context = window_->createGlContext(error))
            canvas_ = GlCanvas::create(std::move(context), false, error);
        if (!canvas_) GTEST_SKIP() << "No OpenGL 3.3 context: " << error;
    }
    void TearDown() override {
        // The canvas holds the context, which must go before its window. After a skip either
        // pointer may be null, and resetting it does nothing.
        canvas_.reset();
        window_.reset();
    }

    int newTarget() { return canvas_->addRenderTargets(1, kEdge); }
    std::vector<Argb> read(int target) { return canvas_->readTarget(target, kEdge, kEdge); }
    // Pixels are stored row by row, so (5, 7) is element 7 x 32 + 5 = 229. The caller keeps x and
    // y below kEdge.
    static Argb at(const std::vector<Argb>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * kEdge + x];
    }

    static inline std::unique_ptr<VideoSubsystem> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlCanvas> canvas_;
};

TEST_F(GlCanvasSkips, AClearRemovesEverythingDrawnBefore) {
    const int target = newTarget();
    canvas_->beginTarget(target, std::nullopt);
    canvas_->fillRect(2, 2, 4, 4, kRed, BlendEffect::Normal);
    // The line lies well away from the rectangle, so remembering only one of the two areas would
    // leave red behind after the clear.
    canvas_->line({20, 3}, {28, 3}, kRed, kRed, false);
    canvas_->endTarget();
    canvas_->beginTarget(target, 0x00000000);
    // A small draw that covers none of the old red, so only the clear can have removed it.
    canvas_->fillRect(20, 20, 2, 2, kBlue, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> pixels = read(target);
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x) {
            const bool blue = x >= 20 && x < 22 && y >= 20 && y < 22;
            ASSERT_EQ(at(pixels, x, y), blue ? kBlue : 0u) << x << "," << y;
        }
    }
}

// A clear is left out only when the first draw replaces every pixel it would clear.
TEST_F(GlCanvasSkips, AClearStaysUnderDrawsThatDoNotReplaceIt) {
    struct Case {
        const char* what;
        float left, top, width, height;
        Argb colour;
        Argb atCorner;  // the pixel at (31, 31) afterwards
    } cases[] = {
        {"opaque, everywhere", 0, 0, kEdge, kEdge, kBlue, kBlue},
        {"opaque, one row short", 0, 0, kEdge, kEdge - 1, kBlue, kRed},
        {"translucent, everywhere", 0, 0, kEdge, kEdge, 0x00000000, kRed},
    };
    for (const Case& c : cases) {
        const int target = newTarget();
        canvas_->beginTarget(target, kRed);
        canvas_->fillRect(c.left, c.top, c.width, c.height, c.colour, BlendEffect::Normal);
        canvas_->endTarget();
        EXPECT_EQ(at(read(target), kEdge - 1, kEdge - 1), c.atCorner) << c.what;
    }
}

TEST_F(GlCanvasSkips, ClippedDrawsChangeOnlyTheRectangleAndTheClearIsWhole) {
    const int target = newTarget();
    canvas_->beginTarget(target, std::nullopt);
    // Red over the whole target first, so any pixel that the later clear misses outside the clip
    // is visible.
    canvas_->fillRect(0, 0, kEdge, kEdge, kRed, BlendEffect::Normal);
    canvas_->endTarget();
    canvas_->beginTarget(target, 0x00000000);
    canvas_->clipDrawing(4, 6, 10, 3, OutsideClip::Cleared);
    // The fill asks for the whole target but may reach only x 4 to 13 and y 6 to 8, which is 30
    // pixels.
    canvas_->fillRect(0, 0, kEdge, kEdge, kBlue, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> pixels = read(target);
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x) {
            const bool inside = x >= 4 && x < 14 && y >= 6 && y < 9;
            ASSERT_EQ(at(pixels, x, y), inside ? kBlue : 0u) << x << "," << y;
        }
    }
}

// A target whose drawing covers only part of it is read as much as one written whole with the
// same texels: smoothed, enlarged, shrunk through its mip-maps and on the eraser.
TEST_F(GlCanvasSkips, DrawsOfAPartlyDrawnTargetMatchThoseOfAWholeOne) {
    const int partly = newTarget();
    canvas_->setSmoothing(false);
    canvas_->beginTarget(partly, 0x00000000);
    // Covers x 10 to 15 and y 12 to 16 only. The corners differ in colour and one is translucent,
    // so a shifted or wrongly filtered texel changes the result.
    canvas_->fillQuad(rectQuad(10, 12, 6, 5), {kRed, kBlue, 0x80FFFFFF, 0xFF00FF00},
                      BlendEffect::Normal);
    canvas_->endTarget();
    const int whole = newTarget();
    // The same texels written as a full picture, so this target counts as covered everywhere and
    // serves as the reference.
    canvas_->writePixels(whole, kEdge, kEdge, read(partly));

    const Quad all = rectQuad(0, 0, kEdge, kEdge);
    struct Case {
        const char* what;
        Quad dest;
        BlendEffect blend;
    } cases[] = {
        {"same size", all, BlendEffect::Normal},
        {"enlarged", rectQuad(-20, -10, 70, 55), BlendEffect::Normal},
        {"shrunk", rectQuad(3, 2, 9, 7), BlendEffect::Add},
        {"mirrored", Quad{all[1], all[0], all[3], all[2]}, BlendEffect::Normal},
        {"erasing", rectQuad(1, 1, kEdge, kEdge), BlendEffect::Eraser},
    };
    // Set only now, because the source was drawn without smoothing. Smoothing and mip-maps read
    // neighbouring texels, which is where cutting a draw too tightly would show.
    canvas_->setSmoothing(true);
    canvas_->setMipmapping(true);
    for (const Case& c : cases) {
        std::vector<Argb> drawn[2];
        for (int k = 0; k < 2; ++k) {
            const int target = newTarget();
            // An opaque backdrop, so that blending and erasing both leave something to compare.
            canvas_->beginTarget(target, 0xFF204060);
            canvas_->texMap(k == 0 ? partly : whole, all, c.dest, allCorners(0xFFFFFFFF), c.blend);
            canvas_->endTarget();
            drawn[k] = read(target);
        }
        EXPECT_EQ(drawn[0], drawn[1]) << c.what;
    }
}

// A target whose drawing lies in parts far apart is drawn part by part; that gives the pixels
// of the same texels written whole, however the target is drawn.
TEST_F(GlCanvasSkips, DrawsOfATargetInPartsMatchThoseOfAWholeOne) {
    constexpr int kBig = 128;
    const int parts = canvas_->addRenderTargets(1, kBig);
    canvas_->setSmoothing(false);
    canvas_->beginTarget(parts, 0x00000000);
    canvas_->fillQuad(rectQuad(10, 12, 6, 5), {kRed, kBlue, 0x80FFFFFF, 0xFF00FF00},
                      BlendEffect::Normal);
    canvas_->fillRect(100, 90, 9, 4, 0xC0FFFF00, BlendEffect::Normal);
    canvas_->line({60, 20}, {70, 60}, kRed, 0x40FFFFFF, true);
    canvas_->endTarget();
    const int whole = canvas_->addRenderTargets(1, kBig);
    canvas_->writePixels(whole, kBig, kBig, canvas_->readTarget(parts, kBig, kBig));

    const Quad all = rectQuad(0, 0, kBig, kBig);
    const struct Case {
        const char* what;
        Quad dest;
        BlendEffect blend;
    } cases[] = {
        {"same size", all, BlendEffect::Normal},
        {"moved", rectQuad(7, -5, kBig, kBig), BlendEffect::Add},
        {"enlarged", rectQuad(-20, -10, 200, 170), BlendEffect::Normal},
        {"shrunk", rectQuad(3, 2, 40, 31), BlendEffect::Normal},
        {"mirrored", Quad{all[1], all[0], all[3], all[2]}, BlendEffect::Shadow},
        {"erasing", rectQuad(1, 1, kBig, kBig), BlendEffect::Eraser},
    };
    canvas_->setSmoothing(true);
    canvas_->setMipmapping(true);
    for (const Case& c : cases) {
        std::vector<Argb> drawn[2];
        for (int k = 0; k < 2; ++k) {
            const int target = canvas_->addRenderTargets(1, kBig);
            canvas_->beginTarget(target, 0xFF204060);
            canvas_->texMap(k == 0 ? parts : whole, all, c.dest, allCorners(0xFFFFFFFF), c.blend);
            canvas_->endTarget();
            drawn[k] = canvas_->readTarget(target, kBig, kBig);
        }
        EXPECT_EQ(drawn[0], drawn[1]) << c.what;
    }
}

// Every way pixels get into a target is remembered: a transparent clear removes them again, and
// drawing the target elsewhere shows them. Each writer puts kRed at (5, 7) and kBlue at (26, 24)
// of a target whose last clear left it blank.
TEST_F(GlCanvasSkips, EveryWriterIsRememberedByClearsAndByDrawsOfTheTarget) {
    // The picture each writer must produce: blank except for elements 229 and 794. The two pixels
    // lie far apart, so an area that covers just one of them is noticed.
    std::vector<Argb> written(kEdge * kEdge, 0);
    written[7 * kEdge + 5] = kRed;
    written[24 * kEdge + 26] = kBlue;
    const int stream = canvas_->addStreamImage(kEdge, kEdge);
    ASSERT_GE(stream, 0);
    struct Case {
        const char* what;
        std::function<void(int target)> write;
    } cases[] = {
        {"written as pixels",
         [&](int target) { canvas_->writePixels(target, kEdge, kEdge, written); }},
        {"written as pixels while it is being drawn into, its clear not made yet",
         [&](int target) {
             canvas_->beginTarget(target, 0x00000000);
             canvas_->writePixels(target, kEdge, kEdge, written);
             canvas_->endTarget();
         }},
        {"copied from a stream picture",
         [&](int target) {
             canvas_->putStreamPixels(stream, written.data());
             canvas_->beginTarget(target, std::nullopt);
             canvas_->copyStreamImage(stream, 0, 0, kEdge, kEdge);
             canvas_->endTarget();
         }},
        {"drawn while clipped, around a target made in between",
         [&](int target) {
             canvas_->beginTarget(target, 0x00000000);
             canvas_->clipDrawing(0, 0, kEdge, kEdge, OutsideClip::Cleared);
             // Creating a target in the middle of a pass must not disturb the pass or its clip. A
             // failure here leaves only the lambda, and the caller goes on to compare the pixels.
             ASSERT_GE(newTarget(), 0);
             canvas_->putPixel({5, 7}, kRed);
             canvas_->fillRect(26, 24, 1, 1, kBlue, BlendEffect::Normal);
             canvas_->endTarget();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int target = newTarget();
        canvas_->beginTarget(target, 0x00000000);  // known to be blank from here on
        canvas_->endTarget();
        c.write(target);
        // Stops the whole test when a writer fails, since the copy and the clear below have no
        // meaning without its pixels.
        ASSERT_EQ(read(target), written);

        const int copy = newTarget();
        canvas_->setSmoothing(false);
        // Green shows through wherever the source is blank, which tells a transparent texel from
        // one that was drawn.
        canvas_->beginTarget(copy, kGreen);
        canvas_->texMap(target, rectQuad(0, 0, kEdge, kEdge), rectQuad(0, 0, kEdge, kEdge),
                        allCorners(0xFFFFFFFF), BlendEffect::Normal);
        canvas_->endTarget();
        const std::vector<Argb> copied = read(copy);
        EXPECT_EQ(at(copied, 5, 7), kRed);
        EXPECT_EQ(at(copied, 26, 24), kBlue);
        EXPECT_EQ(at(copied, 0, 0), kGreen);

        // The target was last known to hold pixels, so this clear has to be carried out although
        // no draw follows it.
        canvas_->beginTarget(target, 0x00000000);
        canvas_->endTarget();
        EXPECT_EQ(read(target), std::vector<Argb>(kEdge * kEdge, 0));
    }
}

// A pass clipped with its outside unused leaves the rest of the target as it was, cleared or
// not; with its outside cleared the clear still covers everything.
TEST_F(GlCanvasSkips, TheClearStaysInsideTheClipOnlyWhereNothingOutsideIsRead) {
    const struct Case {
        OutsideClip outside;
        Argb outsideAfter;
    } cases[] = {{OutsideClip::Unused, kRed}, {OutsideClip::Cleared, kBlue}};
    // The clip covers 8 to 11 both ways. (10, 10) is drawn, (8, 8) gets only the clear, (12, 12)
    // is the first pixel past the clip's corner and (0, 31) lies far from it.
    for (const Case& c : cases) {
        const int target = newTarget();
        canvas_->beginTarget(target, kRed);
        canvas_->endTarget();
        canvas_->beginTarget(target, kBlue);
        canvas_->clipDrawing(8, 8, 4, 4, c.outside);
        canvas_->fillRect(10, 10, 2, 2, kGreen, BlendEffect::Normal);
        canvas_->endTarget();
        const std::vector<Argb> pixels = read(target);
        EXPECT_EQ(at(pixels, 10, 10), kGreen);
        EXPECT_EQ(at(pixels, 8, 8), kBlue);
        EXPECT_EQ(at(pixels, 12, 12), c.outsideAfter);
        EXPECT_EQ(at(pixels, 0, 31), c.outsideAfter);
    }
}

// Removing the target being drawn into drops its pending clear; the next target is cleared and
// drawn as asked, unclipped.
TEST_F(GlCanvasSkips, RemovingTheCurrentTargetLeavesTheNextOneWhole) {
    const int gone = newTarget();
    const int next = newTarget();
    canvas_->beginTarget(next, std::nullopt);
    canvas_->fillRect(0, 0, kEdge, kEdge, kRed, BlendEffect::Normal);
    canvas_->endTarget();
    // Leaves a clear pending and a small clip set, both belonging to the target that is about to
    // go.
    canvas_->beginTarget(gone, kBlue);
    canvas_->clipDrawing(1, 1, 2, 2, OutsideClip::Unused);
    canvas_->removeImage(gone);
    // Drawn with no current target; none of this green may turn up in the next one.
    canvas_->fillRect(0, 0, kEdge, kEdge, kGreen, BlendEffect::Normal);
    // Begun without an endTarget for the removed target. Its clear must take away the red at (0,
    // 0), and the blue at (31, 31) would be cut off if the old clip of 2 x 2 at (1, 1) still
    // applied.
    canvas_->beginTarget(next, 0x00000000);
    canvas_->fillRect(30, 30, 2, 2, kBlue, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> pixels = read(next);
    EXPECT_EQ(at(pixels, 0, 0), 0u);
    EXPECT_EQ(at(pixels, 31, 31), kBlue);
}

// A scene drawn frame after frame into one target (so that its passes are reused, taken from a
// kept copy or drawn again only where they changed) gives the pixels of the same scene drawn
// whole into another: things that move, come and go, a target drawn from that changes a
// little, translucent, added and shadow blends, a smooth line.
TEST_F(GlCanvasSkips, PassesDrawnAgainInPartMatchPassesDrawnWhole) {
    constexpr int kBig = 128;  // changes cover little of it, so they are drawn again alone
    const int source = canvas_->addRenderTargets(1, kBig);
    const int reused = canvas_->addRenderTargets(1, kBig);
    const int whole = canvas_->addRenderTargets(1, kBig);
    const Quad all = rectQuad(0, 0, kBig, kBig);
    canvas_->setSmoothing(true);
    canvas_->setMipmapping(true);
    const auto drawSource = [&](int frame) {
        canvas_->beginTarget(source, 0x00000000);
        canvas_->fillRect(static_cast<float>(20 + frame % 5 * 3), 90, 4, 6, 0xC0FF8000,
                          BlendEffect::Normal);
        canvas_->fillRect(100, 10, 5, 5, kBlue, BlendEffect::Normal);
        canvas_->endTarget();
    };
    const auto scene = [&](int frame) {
        canvas_->fillRect(0, 0, kBig, kBig, 0xFF204060, BlendEffect::Normal);
        canvas_->fillQuad(rectQuad(0, 0, kBig, kBig / 2),
                          {0x80FFFFFF, 0x40FF0000, 0x8000FF00, 0x200000FF}, BlendEffect::Normal);
        canvas_->texMap(source, all, all, allCorners(0xB0FFFFFF), BlendEffect::Normal);
        if (frame % 3 != 1) canvas_->fillRect(60, 30, 3, 3, kGreen, BlendEffect::Add);
        for (int k = 0; k < 4; ++k)  // the same picture in four places; one of them moves
            canvas_->fillRect(static_cast<float>(10 + 25 * k + (k == 2 ? frame % 4 : 0)) + 0.5f, 60,
                              6, 6, 0xA0FFFF00, BlendEffect::Normal);
        if (frame % 4 == 3) canvas_->fillRect(5, 100, 8, 8, kRed, BlendEffect::Normal);
        canvas_->line({70, 110}, {90, static_cast<float>(100 + frame % 4)}, kRed, kBlue, true);
        canvas_->fillRect(62, 56, 20, 40, 0x60000000, BlendEffect::Shadow);
    };
    const std::vector<Argb> scribble(kBig * kBig, 0xFF123456);
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        drawSource(frame);
        canvas_->beginTarget(reused, 0x00000000);
        scene(frame);
        canvas_->endTarget();
        // Pixels written into a target leave nothing to reuse, and the call that draws nothing
        // makes the pass unlike every kept one: this pass is drawn whole.
        canvas_->writePixels(whole, kBig, kBig, scribble);
        canvas_->beginTarget(whole, 0x00000000);
        canvas_->fillRect(0, 0, 0, 0, static_cast<Argb>(frame), BlendEffect::Normal);
        scene(frame);
        canvas_->endTarget();
        ASSERT_EQ(canvas_->readTarget(reused, kBig, kBig), canvas_->readTarget(whole, kBig, kBig));
    }
}

// A pass that repeats one drawn before is redrawn when the target or its source was written
// since, and a pass read before its end shows what was drawn up to there.
TEST_F(GlCanvasSkips, RepeatedPassesFollowWhatWasWrittenSince) {
    const int source = newTarget();
    const int target = newTarget();
    const std::vector<Argb> red(kEdge * kEdge, kRed);
    const std::vector<Argb> blue(kEdge * kEdge, kBlue);
    const auto pass = [&] {
        canvas_->beginTarget(target, 0x00000000);
        canvas_->texMap(source, rectQuad(0, 0, kEdge, kEdge), rectQuad(0, 0, kEdge, kEdge),
                        allCorners(0xFFFFFFFF), BlendEffect::Normal);
        canvas_->fillRect(0, 0, 2, 2, kGreen, BlendEffect::Normal);
        canvas_->endTarget();
    };
    canvas_->writePixels(source, kEdge, kEdge, red);
    pass();
    pass();
    EXPECT_EQ(at(read(target), 5, 5), kRed);
    canvas_->writePixels(target, kEdge, kEdge, blue);
    pass();
    EXPECT_EQ(at(read(target), 5, 5), kRed) << "the target was written";
    canvas_->writePixels(source, kEdge, kEdge, blue);
    pass();
    EXPECT_EQ(at(read(target), 5, 5), kBlue) << "the source was written";
    EXPECT_EQ(at(read(target), 0, 0), kGreen);

    canvas_->beginTarget(target, 0x00000000);
    canvas_->fillRect(0, 0, 4, 4, kRed, BlendEffect::Normal);
    EXPECT_EQ(at(read(target), 1, 1), kRed) << "read in the middle of the pass";
    EXPECT_EQ(at(read(target), 5, 5), 0u);
    canvas_->fillRect(4, 4, 4, 4, kBlue, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> pixels = read(target);
    EXPECT_EQ(at(pixels, 1, 1), kRed);
    EXPECT_EQ(at(pixels, 5, 5), kBlue);
}

// An opaque target drawn unscaled is copied into the window texel for texel (rows flipped as
// the window's run from the bottom); the window's clear stays wherever the copy does not
// reach, and a target with see-through texels is blended as before.
TEST_F(GlCanvasSkips, OpaqueTargetsAreCopiedAndTheWindowClearStaysAround) {
    const int solid = newTarget();
    canvas_->beginTarget(solid, kRed);
    canvas_->fillRect(4, 4, 8, 8, kBlue, BlendEffect::Normal);
    canvas_->fillRect(0, 0, 4, 4, 0x80FFFFFF, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> texels = read(solid);
    const int seeThrough = newTarget();
    canvas_->beginTarget(seeThrough, 0x00000000);
    canvas_->fillRect(0, 0, 4, 4, kBlue, BlendEffect::Normal);
    canvas_->endTarget();

    const auto windowPixel = [](int x, int y) {
        uint8_t rgba[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, 64 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (Argb{rgba[3]} << 24) | (Argb{rgba[0]} << 16) | (Argb{rgba[1]} << 8) | rgba[2];
    };
    canvas_->setSmoothing(true);
    canvas_->beginWindow(kGreen);
    canvas_->texMap(solid, rectQuad(0, 0, kEdge, kEdge), rectQuad(8, 16, kEdge, kEdge),
                    allCorners(0xFFFFFFFF), BlendEffect::Normal);
    canvas_->texMap(seeThrough, rectQuad(0, 0, kEdge, kEdge), rectQuad(40, 0, kEdge, kEdge),
                    allCorners(0xFFFFFFFF), BlendEffect::Normal);
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x)
            ASSERT_EQ(windowPixel(8 + x, 16 + y), at(texels, x, y)) << x << "," << y;
    }
    EXPECT_EQ(windowPixel(0, 0), kGreen);
    EXPECT_EQ(windowPixel(63, 63), kGreen);
    EXPECT_EQ(windowPixel(41, 1), kBlue);
    EXPECT_EQ(windowPixel(45, 5), kGreen) << "see-through texels blend";
    canvas_->present();
}

}  // namespace
}  // namespace qm

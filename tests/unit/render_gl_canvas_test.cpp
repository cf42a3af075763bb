/*
 * Checks a bitmap font's measurements and an OpenGL canvas's drawing against values worked out by
 * hand. The font tests need only files in a temporary directory; the drawing tests share a fixture
 * that opens a hidden 64 x 64 window, hands its context to a new canvas and skips when the machine
 * offers neither video nor OpenGL. A typical drawing test begins a fresh render target with a
 * known background, draws, ends the target, reads its pixels back and compares them one by one or
 * at chosen points. Comparisons are exact where the result is, and take a tolerance where
 * interpolation or rounding comes in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl_scene_world.h"
#include "platform/sdl_window.h"
#include "render/gl/gl_canvas.h"
#include "render/gl/gl_font.h"
#include "temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Packed as alpha, red, green, blue from the highest byte down, so each of these is fully opaque.
// A plain 0 is transparent black, which is a different value from kBlack.
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00FF00;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kWhite = 0xFFFFFFFF;

// A pixel or texel position counted from the top-left corner, with y growing downwards, matching
// the row order in which targets are read back.
struct Point {
    int x;
    int y;
};

using test::channel;
using test::colourNear;

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller loads it. Binary mode keeps line ends as given. A failed write is not reported here; it
// shows up only when the file is loaded.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A font of three glyphs: 'A' (3 x 4 at 0,0, drawn one right and two down, advance 5), 'B'
// (2 x 4 at 4,0, advance 3) and U+00A7 (advance 4, no picture), with A-B kerned by -1.
constexpr const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="12"/>
  <common lineHeight="12" base="10" scaleW="8" scaleH="4" pages="1"/>
  <pages><page id="0" file="font.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="3" height="4" xoffset="1" yoffset="2" xadvance="5" page="0"/>
    <char id="66" x="4" y="0" width="2" height="4" xoffset="0" yoffset="0" xadvance="3" page="0"/>
    <char id="167" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-1"/></kernings>
</font>
)";

// --- font description (no GPU needed)

TEST(BmFontTest, MeasuresAdvancesKerningAndUtf8) {
    test::TempDir dir;
    writeText(dir / "font.xml", kFontXml);
    BmFont font;
    std::string error;
    // An assertion rather than an expectation: the widths below mean nothing if the description
    // did not load.
    ASSERT_TRUE(font.load(dir / "font.xml", error)) << error;

    struct Case {
        const char* text;
        float width;
    };
    // Widths are sums of advances plus kerning: "AB" is 5 - 1 + 3 = 7, while "BA" is 3 + 5 = 8
    // because the kerning holds for A followed by B only. The two bytes C2 A7 count as one
    // character, giving 5 + 4 = 9, and "AzA" is 5 + 0 + 5 = 10.
    const Case cases[] = {
        {"", 0},     {"A", 5},         {"AB", 7},  // kerned pair
        {"BA", 8},   {"A\xC2\xA7", 9},             // U+00A7 in UTF-8
        {"AzA", 10},                               // a character the font lacks adds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.width(c.text), c.width) << c.text;
    // Empty text has no line and so no height. Any other single line takes the font's lineHeight
    // of 12, not the 4 pixels of its glyph picture.
    EXPECT_EQ(font.height(""), 0);
    EXPECT_EQ(font.height("B"), 12);
}

// Three ways to fail: no file at all, well-formed XML without any characters, and XML cut off in
// the middle of a tag.
TEST(BmFontTest, RefusesMissingOrIncompleteDescriptions) {
    test::TempDir dir;
    writeText(dir / "nochars.xml", R"(<font><common lineHeight="12" base="10"/></font>)");
    writeText(dir / "broken.xml", "<font><common");
    for (const char* name : {"missing.xml", "nochars.xml", "broken.xml"}) {
        // A fresh font and error text for each file, so that a message left by one failure cannot
        // satisfy the check for the next.
        BmFont font;
        std::string error;
        EXPECT_FALSE(font.load(dir / name, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(GlCanvasCreateTest, NeedsAContext) {
    std::string error;
    // A null context must come back as a null canvas with a reason in the error text, not as a
    // crash. The fixture below relies on the same way of reporting.
    EXPECT_EQ(GlCanvas::create(nullptr, false, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// --- drawing, on a hidden window of SDL's offscreen driver

class GlCanvasTest : public testing::Test {
  protected:
    // Video is started once for the whole suite and outlives every window and canvas, which are
    // made anew for each test.
    static void SetUpTestSuite() { video_ = std::make_unique<VideoSubsystem>(); }
    static void TearDownTestSuite() { video_.reset(); }

    // Each stage needs the one before it: video, window, context, canvas. GTEST_SKIP returns from
    // here and the test body is then not run, so tests may use canvas_ without checking it;
    // TearDown still runs and copes with the pointers left null.
    void SetUp() override {
        if (!video_->started())
            GTEST_SKIP() << "No SDL video (run with SDL_VIDEODRIVER=offscreen): "
                         << video_->error();
        std::string error;
        window_ = SdlWindow::open(
            {.caption = "gl canvas test", .width = 64, .height = 64, .hidden = true}, error);
        if (!window_) GTEST_SKIP() << "No OpenGL window: " << error;
        // If no context can be made, canvas_ simply stays null and the check below reports the
        // error text that createGlContext filled in.
        if (std::unique_ptr<GlContext> context = window_->createGlContext(error))
            canvas_ = GlCanvas::create(std::move(context), false, error);
        if (!canvas_) GTEST_SKIP() << "No OpenGL 3.3 context: " << error;
        // Without smoothing a scaled picture takes whole texels instead of mixing neighbours,
        // which the exact colour comparisons depend on.
        canvas_->setSmoothing(false);
    }
    // The canvas holds the context that was made from the window, so it has to go first.
    void TearDown() override {
        canvas_.reset();
        window_.reset();
    }

    // A new target of `edge` texels cleared to `background`, current for drawing.
    int beginNewTarget(int edge, Argb background) {
        const int target = canvas_->addRenderTargets(1, edge);
        // An expectation, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_GE(target, 0);
        // The pass stays open on return: the caller draws and then calls endTarget before reading
        // the pixels.
        canvas_->beginTarget(target, background);
        return target;
    }
    // Reads the whole target for a single pixel, so tests that look at many pixels call readTarget
    // once themselves. `edge` must be the edge the target was made with, as it is also the row
    // length.
    Argb pixel(int target, int edge, Point at) {
        const std::vector<Argb> pixels = canvas_->readTarget(target, edge, edge);
        // Rows follow one another from the top: in a target of edge 16, the pixel (5, 7) is entry
        // 7 * 16 + 5 = 117.
        return pixels[static_cast<std::size_t>(at.y) * edge + at.x];
    }

    // Static because the suite-wide set-up functions are static; inline lets it be defined within
    // the class.
    static inline std::unique_ptr<VideoSubsystem> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlCanvas> canvas_;
    // GoogleTest builds a new fixture object per test, so each test writes its files into a
    // directory of its own.
    test::TempDir dir_;
};

TEST_F(GlCanvasTest, DescribesTheDevice) {
    const std::string technology = canvas_->technology();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(technology.rfind("OpenGL ", 0), 0u) << technology;
    RecordProperty("technology", technology);
    std::printf("[ canvas   ] %s\n", technology.c_str());
}

TEST_F(GlCanvasTest, NewTargetsAreConsecutiveSquaresOfTransparentBlack) {
    // A count of zero or an edge of zero makes no target and gives -1, the same answer as a
    // picture that fails to load.
    EXPECT_EQ(canvas_->addRenderTargets(0, 16), -1);
    EXPECT_EQ(canvas_->addRenderTargets(1, 0), -1);
    const int first = canvas_->addRenderTargets(3, 16);
    ASSERT_GE(first, 0);
    // The call returns the first id only; the other targets are reached by counting up from it.
    for (int id = first; id < first + 3; ++id) {
        EXPECT_EQ(canvas_->imageSize(id).width, 16);
        EXPECT_EQ(canvas_->imageSize(id).height, 16);
        for (Argb p : canvas_->readTarget(id, 16, 16))
            ASSERT_EQ(p, 0u) << "target " << id;
    }
}

TEST_F(GlCanvasTest, WrittenPixelsReadBackInPlace) {
    const int target = canvas_->addRenderTargets(1, 16);
    std::vector<Argb> written(8 * 4);
    // Gives each pixel its own colour: the last one, i = 31, is 80 5D 9B D9, so no byte overflows
    // into the next. The alpha of 80 would reveal colours being scaled by alpha or blended on the
    // way in or out.
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = 0x80000000u | static_cast<Argb>(i * 0x030507);
    canvas_->writePixels(target, 8, 4, written);
    const std::vector<Argb> pixels = canvas_->readTarget(target, 16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The written block has rows of 8 and the target rows of 16, hence the two different
            // indices. Outside the block the target keeps the transparent black it was made with.
            const Argb expected = x < 8 && y < 4 ? written[y * 8 + x] : 0u;
            ASSERT_EQ(pixels[y * 16 + x], expected) << x << "," << y;
        }
    }
}

TEST_F(GlCanvasTest, FillRectCoversExactlyItsPixels) {
    const int target = beginNewTarget(16, kBlack);
    canvas_->fillRect(2, 3, 4, 2, kRed, BlendEffect::Normal);
    canvas_->endTarget();
    const std::vector<Argb> pixels = canvas_->readTarget(target, 16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The right and bottom edges are exclusive: x 2 with width 4 covers columns 2 to 5,
            // and y 3 with height 2 covers rows 3 and 4.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            ASSERT_EQ(pixels[y * 16 + x], inside ? kRed : kBlack) << x << "," << y;
        }
    }
}

TEST_F(GlCanvasTest, FillQuadGivesEachCornerItsColour) {
    const int target = beginNewTarget(16, kBlack);
    // Colours go with the corners clockwise from the top left. The corner pixels are sampled at
    // their centres, half a pixel inside the quad, so a channel may be off by about 2 x 255 / 32 =
    // 16; the tolerance of 24 allows for that.
    canvas_->fillQuad(rectQuad(0, 0, 16, 16), {kRed, kGreen, kBlue, kWhite}, BlendEffect::Normal);
    canvas_->endTarget();
    EXPECT_TRUE(colourNear(pixel(target, 16, {0, 0}), kRed, 24));
    EXPECT_TRUE(colourNear(pixel(target, 16, {15, 0}), kGreen, 24));
    EXPECT_TRUE(colourNear(pixel(target, 16, {15, 15}), kBlue, 24));
    EXPECT_TRUE(colourNear(pixel(target, 16, {0, 15}), kWhite, 24));
}

// A 2 x 2 picture, red green / blue white, drawn onto opaque black.
TEST_F(GlCanvasTest, TexMapPlacesTexelsAndMultipliesByCornerColours) {
    test::writePicture(dir_ / "four.png", 2, 2, [](int x, int y) {
        const Argb colours[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
        return colours[y][x];
    });
    const int image = canvas_->loadImage(dir_ / "four.png", false);
    ASSERT_GE(image, 0);

    // Corners of `texels` and `dest` are paired by position, so the order of the corners in
    // `texels` alone decides whether the picture is turned or mirrored.
    struct Case {
        const char* name;
        Quad texels;
        Quad dest;
        Argb tint;
        std::vector<std::pair<Point, Argb>> expect;
    };
    const Quad whole = rectQuad(0, 0, 2, 2);
    // "doubled" spreads each texel over 2 x 2 pixels and also checks a pixel just beyond each
    // side. "mirrored" swaps the left and right texel corners, so pixel (4, 6) takes green from
    // texel (1, 0). A tint of 80 halves a channel from FF to 80; an alpha of 80 gives the same
    // over black, while the target stays opaque.
    const Case cases[] = {
        {"doubled",
         whole,
         rectQuad(4, 6, 4, 4),
         kWhite,
         {{{4, 6}, kRed},
          {{5, 7}, kRed},
          {{6, 6}, kGreen},
          {{4, 8}, kBlue},
          {{7, 9}, kWhite},
          {{3, 6}, kBlack},
          {{8, 6}, kBlack},
          {{4, 5}, kBlack},
          {{4, 10}, kBlack}}},
        {"one texel",
         rectQuad(1, 0, 1, 1),
         rectQuad(4, 6, 3, 3),
         kWhite,
         {{{4, 6}, kGreen}, {{6, 8}, kGreen}, {{7, 8}, kBlack}}},
        {"mirrored",
         {Vec2{2, 0}, Vec2{0, 0}, Vec2{0, 2}, Vec2{2, 2}},
         rectQuad(4, 6, 2, 2),
         kWhite,
         {{{4, 6}, kGreen}, {{5, 6}, kRed}, {{4, 7}, kWhite}}},
        {"tinted",
         whole,
         rectQuad(4, 6, 2, 2),
         0xFF808080,
         {{{4, 6}, 0xFF800000}, {{5, 7}, 0xFF808080}}},
        {"half opaque",
         whole,
         rectQuad(4, 6, 2, 2),
         0x80FFFFFF,
         {{{4, 6}, 0xFF800000}, {{5, 6}, 0xFF008000}}},
    };
    for (const Case& c : cases) {
        // A new target per case keeps the pixels of one case from passing for those of the next.
        const int target = beginNewTarget(16, kBlack);
        canvas_->texMap(image, c.texels, c.dest, allCorners(c.tint), BlendEffect::Normal);
        canvas_->endTarget();
        for (const auto& [at, colour] : c.expect) {
            EXPECT_TRUE(colourNear(pixel(target, 16, at), colour, 2))
                << c.name << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(GlCanvasTest, BlendEffectsCombineWithTheTarget) {
    // Source 80 FF 80 40 over destination C0 60 40 20 (alpha, red, green, blue).
    constexpr Argb kDestination = 0xC0604020;
    constexpr Argb kSource = 0x80FF8040;
    struct Case {
        BlendEffect blend;
        const char* name;
        Argb expected;
    };
    // Worked for red, 60 under FF, with an alpha of about one half: Normal gives 128 + 48 = B0,
    // Add 128 + 96 = E0, Multiply leaves 60 and InvMultiply gives 0. SrcColorAdd weights the
    // source by itself: blue is 64 * 64 / 255 + 32 = 30. Shadow only darkens by the source alpha,
    // 60 to 30. Eraser keeps the colour and lowers alpha from C0 to 60.
    const Case cases[] = {
        {BlendEffect::Normal, "Normal", 0xE0B06030},
        {BlendEffect::Add, "Add", 0xE0E08040},
        {BlendEffect::Multiply, "Multiply", 0xC0602008},
        {BlendEffect::InvMultiply, "InvMultiply", 0xC0002018},
        {BlendEffect::SrcColorAdd, "SrcColorAdd", 0xE0FF8030},
        {BlendEffect::Shadow, "Shadow", 0xE0302010},
        {BlendEffect::Eraser, "Eraser", 0x60604020},
    };
    for (const Case& c : cases) {
        const int target = beginNewTarget(8, kDestination);
        canvas_->fillRect(0, 0, 4, 4, kSource, c.blend);
        canvas_->endTarget();
        EXPECT_TRUE(colourNear(pixel(target, 8, {1, 1}), c.expected, 2)) << c.name;
        // The rectangle ends at 4, so this pixel must keep the background exactly, including its
        // partial alpha.
        EXPECT_TRUE(colourNear(pixel(target, 8, {5, 5}), kDestination, 0)) << c.name;
    }
}

TEST_F(GlCanvasTest, RenderTargetsDrawAsTexturesTheRightWayUp) {
    const int source = beginNewTarget(16, 0);
    canvas_->fillRect(0, 0, 2, 1, kRed, BlendEffect::Normal);
    // The fractions are dropped, so this lands on pixel (0, 3). With red in the top row and blue
    // three rows below, a copy drawn upside down would be noticed.
    canvas_->putPixel({0.6f, 3.2f}, kBlue);
    canvas_->endTarget();

    const int copy = beginNewTarget(16, 0);
    // Texel (x, y) goes to pixel (8 + x, 8 + y): the red pair arrives at (8, 8) and (9, 8), the
    // blue one at (8, 11).
    canvas_->texMap(source, rectQuad(0, 0, 4, 4), rectQuad(8, 8, 4, 4), allCorners(kWhite),
                    BlendEffect::Normal);
    // A target is no source while it is being drawn into: this draws nothing.
    canvas_->texMap(copy, rectQuad(0, 0, 16, 16), rectQuad(0, 0, 16, 16), allCorners(kWhite),
                    BlendEffect::Normal);
    canvas_->endTarget();

    const std::vector<Argb> pixels = canvas_->readTarget(copy, 16, 16);
    auto at = [&](int x, int y) { return pixels[y * 16 + x]; };
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(9, 8), kRed);
    EXPECT_EQ(at(8, 11), kBlue);
    EXPECT_EQ(at(10, 8), 0u);
    EXPECT_EQ(at(8, 9), 0u);
    EXPECT_EQ(at(0, 0), 0u);
}

TEST_F(GlCanvasTest, DrawsGoToTheCurrentTargetOnly) {
    const int current = beginNewTarget(8, kBlack);
    // Making more targets in the middle of a pass leaves the pass's target current.
    const int later = canvas_->addRenderTargets(1, 16);
    ASSERT_GE(later, 0);
    canvas_->fillRect(0, 0, 2, 2, kRed, BlendEffect::Normal);
    // After beginning something that is no target, draws go nowhere.
    canvas_->beginTarget(-1, kWhite);
    canvas_->fillRect(4, 4, 2, 2, kGreen, BlendEffect::Normal);
    canvas_->endTarget();

    EXPECT_EQ(pixel(current, 8, {1, 1}), kRed);
    // Still black, so beginning target -1 with white did not clear the target that was current
    // before it.
    EXPECT_EQ(pixel(current, 8, {2, 2}), kBlack);
    EXPECT_EQ(pixel(current, 8, {5, 5}), kBlack);
    EXPECT_EQ(pixel(later, 16, {1, 1}), 0u);
    EXPECT_EQ(pixel(later, 16, {5, 5}), 0u);
}

// A 16 x 16 checkerboard of single black and white texels, shrunk to one pixel with nearest
// sampling: with mip-maps it averages to grey; without them one texel is picked.
TEST_F(GlCanvasTest, MipmappingAveragesShrunkImagesAndTargets) {
    auto checker = [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; };
    test::writePicture(dir_ / "checker.png", 16, 16, checker);
    const int image = canvas_->loadImage(dir_ / "checker.png", true);
    ASSERT_GE(image, 0);
    // The same pattern made by drawing, so that averaging is also tested for mip-maps that have to
    // follow what was drawn into a target.
    const int drawn = beginNewTarget(16, kBlack);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            canvas_->putPixel({float(x), float(y)}, checker(x, y));
    }
    canvas_->endTarget();

    for (int source : {image, drawn}) {
        for (bool mipmapping : {true, false}) {
            canvas_->setMipmapping(mipmapping);
            const int target = beginNewTarget(4, kBlack);
            canvas_->texMap(source, rectQuad(0, 0, 16, 16), rectQuad(0, 0, 1, 1),
                            allCorners(kWhite), BlendEffect::Normal);
            canvas_->endTarget();
            // Black, white and their mixtures have equal channels, so reading green alone is
            // enough.
            const int grey = channel(pixel(target, 4, {0, 0}), 8);
            const std::string what = std::string(source == image ? "image" : "target") +
                                     (mipmapping ? " with" : " without") + " mip-maps";
            // Half of the 256 texels are white, so the average is 255 / 2, about 128. A single
            // picked texel is close to 0 or 255, and which one is left open.
            if (mipmapping)
                EXPECT_NEAR(grey, 128, 12) << what;
            else
                EXPECT_TRUE(grey < 70 || grey > 185) << what << ": " << grey;
        }
    }
}

// Pictures above the tile limit are split; drawing one must give back every texel, also for
// a selection that crosses tile edges and one that is mirrored.
TEST_F(GlCanvasTest, SplitPicturesDrawSeamlessly) {
    // Red rises by 20 per column up to 180 and green by 40 per row up to 200, so no two texels
    // share a colour and a misplaced one fails the exact comparison.
    auto colour = [](int x, int y) {
        return 0xFF000000u | (static_cast<Argb>(x * 20) << 16) | (static_cast<Argb>(y * 40) << 8) |
               100u;
    };
    test::writePicture(dir_ / "wide.png", 10, 6, colour);
    // Set before loading, as the limit has to be known when the picture is split. At 10 x 6 the
    // picture exceeds it both ways, yet its reported size must remain that of the whole.
    canvas_->setTileLimit(4);
    const int image = canvas_->loadImage(dir_ / "wide.png", false);
    ASSERT_GE(image, 0);
    EXPECT_EQ(canvas_->imageSize(image).width, 10);
    EXPECT_EQ(canvas_->imageSize(image).height, 6);

    struct Case {
        const char* name;
        Quad texels;
        Point origin;  // destination of texel (left, top), one pixel per texel
        Point size;
        bool mirrored;
        Point first;  // the picture texel at the destination's top-left
    };
    const Case cases[] = {
        {"whole", rectQuad(0, 0, 10, 6), {1, 2}, {10, 6}, false, {0, 0}},
        {"across edges", rectQuad(3, 2, 4, 3), {16, 16}, {4, 3}, false, {3, 2}},
        {"mirrored",
         {Vec2{7, 2}, Vec2{3, 2}, Vec2{3, 5}, Vec2{7, 5}},
         {16, 16},
         {4, 3},
         true,
         {6, 2}},
    };
    for (const Case& c : cases) {
        const int target = beginNewTarget(32, kBlack);
        canvas_->texMap(
            image, c.texels,
            rectQuad(float(c.origin.x), float(c.origin.y), float(c.size.x), float(c.size.y)),
            allCorners(kWhite), BlendEffect::Normal);
        canvas_->endTarget();
        const std::vector<Argb> pixels = canvas_->readTarget(target, 32, 32);
        for (int y = 0; y < c.size.y; ++y) {
            for (int x = 0; x < c.size.x; ++x) {
                // When mirrored the source column runs backwards: with `first` at column 6,
                // destination columns 0 to 3 show texels 6, 5, 4 and 3.
                const int sx = c.mirrored ? c.first.x - x : c.first.x + x;
                const Argb got = pixels[(c.origin.y + y) * 32 + c.origin.x + x];
                ASSERT_EQ(got, colour(sx, c.first.y + y)) << c.name << " at " << x << "," << y;
            }
        }
        // The row directly below the drawn area must be untouched; for "whole" that is pixel (1,
        // 8).
        EXPECT_EQ(pixels[(c.origin.y + c.size.y) * 32 + c.origin.x], kBlack) << c.name;
    }
}

TEST_F(GlCanvasTest, LinesAndPixelsTouchTheirPixels) {
    // Lit means nearly full strength, Partial the softened edge of a smooth line, and Dark no
    // trace of the line at all.
    enum Expect { Lit, Partial, Dark };
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        bool smooth;
        std::vector<std::pair<Point, Expect>> expect;
    };
    // The smooth line across includes both end pixels, 2 and 12, and nothing beyond them. For the
    // plain line the last pixel checked is (4, 8); whether its end point (4, 9) is lit is left
    // open.
    const Case cases[] = {
        {"smooth across",
         {2, 5},
         {12, 5},
         true,
         {{{2, 5}, Lit},
          {{7, 5}, Lit},
          {{12, 5}, Lit},
          {{1, 5}, Dark},
          {{13, 5}, Dark},
          {{7, 4}, Dark},
          {{7, 6}, Dark}}},
        {"smooth diagonal",
         {2, 2},
         {10, 10},
         true,
         {{{6, 6}, Lit}, {{7, 6}, Partial}, {{6, 7}, Partial}, {{9, 5}, Dark}}},
        {"plain down",
         {4, 1},
         {4, 9},
         false,
         {{{4, 1}, Lit}, {{4, 8}, Lit}, {{3, 5}, Dark}, {{5, 5}, Dark}}},
    };
    for (const Case& c : cases) {
        const int target = beginNewTarget(16, kBlack);
        canvas_->line(c.from, c.to, kRed, kRed, c.smooth);
        canvas_->endTarget();
        for (const auto& [at, expect] : c.expect) {
            const int red = channel(pixel(target, 16, at), 16);
            const std::string where =
                std::string(c.name) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
            switch (expect) {
                case Lit:
                    EXPECT_GE(red, 250) << where;
                    break;
                case Partial:
                    EXPECT_TRUE(red > 20 && red < 235) << where << ": " << red;
                    break;
                case Dark:
                    EXPECT_EQ(red, 0) << where;
                    break;
            }
        }
    }

    const int target = beginNewTarget(16, kBlack);
    // The position is cut down to pixel (7, 3), not rounded to 8; the loop below makes sure that
    // no other pixel changed.
    canvas_->putPixel({7.6f, 3.2f}, kGreen);
    canvas_->endTarget();
    const std::vector<Argb> pixels = canvas_->readTarget(target, 16, 16);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pixels[i], i == 3 * 16 + 7 ? kGreen : kBlack) << i % 16 << "," << i / 16;
}

TEST_F(GlCanvasTest, SystemFontMeasuresAndDrawsTintedGlyphs) {
    writeText(dir_ / "font.xml", kFontXml);
    // White glyph boxes: A at x 0..2, B at x 4..5, transparent between.
    test::writePicture(dir_ / "font.png", 8, 4,
                       [](int x, int) { return x < 3 || (x >= 4 && x < 6) ? kWhite : 0u; });
    // Both files are needed: a missing picture fails the load just as a missing description does,
    // and neither failure may prevent the complete load that follows.
    EXPECT_FALSE(canvas_->loadSystemFont(dir_ / "font.xml", dir_ / "missing.png"));
    EXPECT_FALSE(canvas_->loadSystemFont(dir_ / "missing.xml", dir_ / "font.png"));
    ASSERT_TRUE(canvas_->loadSystemFont(dir_ / "font.xml", dir_ / "font.png"));
    EXPECT_EQ(canvas_->systemTextWidth("AB"), 7);
    EXPECT_EQ(canvas_->systemTextHeight("AB"), 12);

    const int target = beginNewTarget(32, kBlack);
    canvas_->systemTextOut("AB", 10, 10, kGreen);
    canvas_->endTarget();
    const std::vector<Argb> pixels = canvas_->readTarget(target, 32, 32);
    // The checked area reaches beyond both glyphs on every side, so stray ink around them is
    // caught as well.
    for (int y = 8; y < 18; ++y) {
        for (int x = 8; x < 18; ++x) {
            // A at (11, 12) size 3 x 4; B at pen 10 + 5 - 1 = 14, size 2 x 4.
            const bool inA = x >= 11 && x < 14 && y >= 12 && y < 16;
            const bool inB = x >= 14 && x < 16 && y >= 10 && y < 14;
            // White glyph texels multiplied by the text colour give exactly that colour, and the
            // transparent ones leave the background as it was.
            ASSERT_EQ(pixels[y * 32 + x], inA || inB ? kGreen : kBlack) << x << "," << y;
        }
    }
}

TEST_F(GlCanvasTest, LoadsPicturesAndForgetsRemovedOnes) {
    test::writePicture(dir_ / "wide.png", 37, 11, [](int, int) { return kRed; });
    writeText(dir_ / "junk.png", "not a picture");
    // A file that is absent and one that exists but holds no picture are both answered with -1.
    EXPECT_EQ(canvas_->loadImage(dir_ / "missing.png", false), -1);
    EXPECT_EQ(canvas_->loadImage(dir_ / "junk.png", false), -1);
    const int image = canvas_->loadImage(dir_ / "wide.png", true);
    ASSERT_GE(image, 0);
    EXPECT_EQ(canvas_->imageSize(image).width, 37);
    EXPECT_EQ(canvas_->imageSize(image).height, 11);
    canvas_->removeImage(image);
    // The id of a removed image may still be asked about: it reports a width of 0.
    EXPECT_EQ(canvas_->imageSize(image).width, 0);
    // Drawing a removed image draws nothing.
    const int target = beginNewTarget(8, kBlack);
    canvas_->texMap(image, rectQuad(0, 0, 37, 11), rectQuad(0, 0, 8, 8), allCorners(kWhite),
                    BlendEffect::Normal);
    canvas_->endTarget();
    EXPECT_EQ(pixel(target, 8, {3, 3}), kBlack);
}

}  // namespace
}  // namespace qm

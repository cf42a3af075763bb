#include <gtest/gtest.h>

#include <fstream>

#include "film.h"
#include "gl_scene_world.h"
#include "render/film_draw.h"
#include "video/film_decoder.h"

namespace qm {
namespace {

using test::GlSceneTest;
using test::Pixels;

constexpr Argb kFilmColour = 0xFFC02080;
constexpr Argb kClear = 0xFF00FF00;  // stands for whatever the frame held there
constexpr Argb kBlack = 0xFF000000;

class RenderFilm : public GlSceneTest {
  protected:
    // A 32 x 24 film of one colour, playing; with `moving`, a picture whose green rises from
    // the top row down (by 2 per row) and whose red rises to the right (by 1 per column).
    void playFilm(bool moving = false) {
        const auto file = dir / "film.avi";
        std::ofstream(file, std::ios::binary) << fixture::encodeFilm(
            {.width = 32, .height = 24, .colours = {kFilmColour}, .moving = moving});
        FilmOpening opening = openFilm(file, FilmPacing::Exact);
        ASSERT_NE(opening.film, nullptr) << opening.error;
        FilmState& film = engine->film;
        film.decoder = std::move(opening.film);
        film.frame = film.decoder->frameAt(0);
        film.countdown = 100;
        ++film.starts;
    }

    // The film drawn on the output rectangle (20, 10)-(140, 100) of a game-sized window.
    Pixels draw() {
        WindowGeometry g;
        g.outputRect = {20, 10, 140, 100};
        g.monitorWidth = kGameWidth;
        g.monitorHeight = kGameHeight;
        uploadFilmPicture(*engine, drawing());
        return drawInto(engine->targets.EffectScratch + 7, kClear,
                        [&] { drawFilm(*engine, canvas(), render, g); });
    }
};

TEST_F(RenderFilm, TheFilmCoversTheOutputRectangleAndNothingBeside) {
    const struct {
        const char* what;
        bool decodable;
        Argb inside;
    } cases[] = {{"a film", true, kFilmColour}, {"a film that cannot be decoded", false, kBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t starts = engine->film.starts;
        engine->film = FilmState{};
        engine->film.starts = starts;
        if (c.decodable) {
            playFilm();
        } else {
            engine->film.countdown = 50;
        }
        const Pixels p = draw();
        for (auto [x, y] : {std::pair{20, 10}, {139, 99}, {80, 55}, {139, 10}, {20, 99}})
            EXPECT_TRUE(test::colourNear(p.at(x, y), c.inside, 6)) << x << "," << y;
        for (auto [x, y] : {std::pair{19, 55}, {140, 55}, {80, 9}, {80, 100}, {0, 0}})
            EXPECT_EQ(p.at(x, y), kClear) << x << "," << y;
    }
    engine->film = FilmState{};
    EXPECT_EQ(draw().at(80, 55), kClear) << "no film, nothing drawn";
}

TEST_F(RenderFilm, ThePictureStandsUpright) {
    playFilm(true);
    const Pixels p = draw();
    // The output rectangle is 120 x 90 for the 32 x 24 picture: the top rows show green near
    // 0, the bottom rows near 46; the left columns red near 0, the right ones near 31.
    EXPECT_LT(test::channel(p.at(80, 12), 8), 12);
    EXPECT_GT(test::channel(p.at(80, 97), 8), 34);
    EXPECT_LT(test::channel(p.at(22, 55), 16), 10);
    EXPECT_GT(test::channel(p.at(137, 55), 16), 22);
}

}  // namespace
}  // namespace qm

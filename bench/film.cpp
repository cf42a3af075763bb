// Share of one core a 1280 x 720 film at 25 frames per second needs.
//
//   build/bench_film [SECONDS]
//
// Encodes a film with FFmpeg's MPEG-4 encoder (4 Mbit/s, a key frame every 12 pictures, a
// picture with detail everywhere that moves on every frame, 22050 Hz PCM sound), then plays
// SECONDS of it (default 10) four times, 50 display frames per second of film time:
// - "decode": the pictures chosen by the clock as a headless run chooses them (each one waited
//   for) and the sound read as the mixer reads it; nothing is drawn;
// - "decode+upload": each new picture also goes to the OpenGL canvas;
// - "the window alone": decoding, and a hidden 1280 x 720 window cleared, waited for with
//   glFinish and presented every display frame, without the film: what any game frame costs;
// - "decode+upload+draw": decoding, upload, and the picture copied over the window every frame.
// Each share is the CPU time of the whole process (the decoding thread, the drawing and the
// OpenGL driver's own threads) divided by the film time played, in percent. The film's share is
// the last run less the window's own frame (target: under 25 %). Without SDL video or an
// OpenGL 3.3 context only "decode" is measured.

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/decoder.h"
#include "film.h"
#include "platform/sdl_window.h"
#include "render/gl/gl_canvas.h"
#include "video/film_decoder.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a run does besides decoding.
struct Work {
    bool upload = false;  // each new picture to the canvas
    bool draw = false;    // the picture over the window, every display frame
    bool window = false;  // clear, glFinish and present every display frame
};

// Plays `seconds` of the film, doing `work` on `canvas`. Returns the share in percent.
double play(const fs::path& file, int seconds, Canvas* canvas, Work work) {
    const double cpu0 = processCpuSeconds(), wall0 = wallSeconds();
    FilmOpening opening = openFilm(file, FilmPacing::Exact);
    std::string error;
    std::unique_ptr<Decoder> sound = openFilmSound(file, error);
    if (!opening.film || !sound) {
        std::fprintf(stderr, "bench_film: cannot open the film: %s %s\n", opening.error.c_str(),
                     error.c_str());
        std::exit(1);
    }
    const int image = canvas ? canvas->addStreamImage(kWidth, kHeight) : -1;
    int pictures = 0;
    std::vector<float> samples(static_cast<size_t>(sound->sampleRate() / 50 + 1) * 2);
    int64_t shown = 0;
    for (int f = 0; f < seconds * 50; ++f) {
        const FilmFrame* frame = opening.film->frameAt(int64_t{f} * 20);
        sound->read(samples.data(), static_cast<size_t>(sound->sampleRate() / 50));
        if (frame && frame->number != shown) {
            shown = frame->number;
            ++pictures;
            if (work.upload) canvas->putStreamPixels(image, frame->pixels.data());
        }
        if (work.window) canvas->beginWindow(0xFF000000);
        if (work.draw) {
            // Drawn at its own size, as over a 1280 x 720 game in a window of that size.
            canvas->copyStreamImage(image, 0, 0, kWidth, kHeight);
        }
        if (work.window) {
            glFinish();
            canvas->present();
        }
    }
    if (canvas) canvas->removeImage(image);
    opening.film.reset();
    const double cpu = processCpuSeconds() - cpu0, wall = wallSeconds() - wall0;
    std::printf("  %d pictures, %.2f s CPU in %.2f s wall for %d s of film\n", pictures, cpu, wall,
                seconds);
    return 100.0 * cpu / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    const fs::path dir = fs::temp_directory_path() / ("qm-bench-film-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "film.avi";
    std::printf("bench_film: encoding %d s of a %d x %d film at 25 fps...\n", seconds, kWidth,
                kHeight);
    std::ofstream(file, std::ios::binary) << fixture::encodeFilm({.width = kWidth,
                                                                  .height = kHeight,
                                                                  .seconds = double(seconds),
                                                                  .moving = true,
                                                                  .keyInterval = 12,
                                                                  .bitRate = 4000000});
    std::printf("  %.1f MB\n", static_cast<double>(fs::file_size(file)) / 1e6);

    std::printf("decode:\n");
    const double decode = play(file, seconds, nullptr, {});
    std::printf("  core_share %.1f %%\n", decode);

    VideoSubsystem video;
    std::string error;
    std::unique_ptr<SdlWindow> window =
        video.started()
            ? SdlWindow::open(
                  {.caption = "bench_film", .width = kWidth, .height = kHeight, .hidden = true},
                  error)
            : nullptr;
    std::unique_ptr<GlCanvas> canvas;
    if (std::unique_ptr<GlContext> context = window ? window->createGlContext(error) : nullptr)
        canvas = GlCanvas::create(std::move(context), false, error);
    if (!canvas) {
        std::printf("decode+draw: no OpenGL 3.3 canvas (%s); not measured\n", error.c_str());
    } else {
        std::printf("on %s\n", canvas->technology().c_str());
        std::printf("decode+upload:\n");
        const double upload = play(file, seconds, canvas.get(), {.upload = true});
        std::printf("  core_share %.1f %%\n", upload);
        std::printf("the window alone (clear, glFinish, present; no film):\n");
        const double window = play(file, seconds, canvas.get(), {.window = true});
        std::printf("  core_share %.1f %% (decoding included: %.1f %%)\n", window - decode, window);
        std::printf("decode+upload+draw, in the window:\n");
        const double all =
            play(file, seconds, canvas.get(), {.upload = true, .draw = true, .window = true});
        std::printf("  core_share %.1f %%\n", all);
        std::printf(
            "the film's share (decoding, upload and drawing; the window's own frame "
            "left out): %.1f %% (target: under 25 %%)\n",
            all - (window - decode));
    }
    fs::remove_all(dir);
    return 0;
}

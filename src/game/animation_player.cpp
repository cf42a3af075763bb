#include "game/animation_player.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "data/archive_names.h"
#include "game/engine.h"
#include "render/image_store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDefaultFps = 12;
constexpr int32_t kMaxFps = 50;
constexpr double kTicksPerSecond = 50.0;

// Extracts every gfx.dat member matching `mask` into `folder`.
void extractFrames(Engine& engine, const std::string& mask, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    Archive& archive = engine.archive;
    archive.setArchive(engine.folders.data / "gfx.dat");
    archive.setBaseFolder(folder);
    archive.clearFileSpecs();
    archive.addFileSpec(mask);
    archive.extract(engine.console);
}

// The files in `folder` matching `mask` (letters in any case), sorted by name with letters in
// any case, so that the frame order does not depend on the file system.
std::vector<std::string> frameFiles(const std::string& mask, const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        std::string file = it->path().filename().string();
        if (fileSpecMatches(mask, file)) files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lowerAscii(a), lb = lowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
    return files;
}

}  // namespace

int32_t StartAnimation(Engine& engine, const AnimationRequest& request) {
    Rmovie& movie = engine.animation;
    if (movie.active || movie.count > 0) stopAnimation(engine);

    movie.name = request.name;
    int64_t fps = request.fps.value_or(kDefaultFps);
    movie.backwards = fps < 0;
    movie.fps = static_cast<int32_t>(std::min<int64_t>(fps < 0 ? -fps : fps, kMaxFps));
    movie.step = movie.fps / kTicksPerSecond;

    const auto& globals = engine.world.globals;
    movie.display = TRect{request.x.value_or(0), request.y.value_or(0),
                          request.width.value_or(globals.GameWidth),
                          request.height.value_or(globals.GameHeight)};

    // An empty name would select every member of the archive.
    if (!movie.name.empty()) {
        const std::string mask = movie.name + "*";
        const fs::path folder = engine.folders.work / "ani";
        extractFrames(engine, mask, folder);
        for (const std::string& file : frameFiles(mask, folder)) {
            if (movie.count == kAnimationFrames) break;
            ++movie.count;
            movie.images[movie.count] = AddImage(engine, "ani_" + file, folder / file);
        }
    }
    if (movie.count == 0) {
        movie.name.clear();
        return 0;
    }

    movie.anipos = movie.backwards ? movie.count : 1;
    movie.anistep = movie.backwards ? movie.count + 0.49 : 0.51;
    movie.active = true;
    return movie.count;
}

void stopAnimation(Engine& engine) {
    Rmovie& movie = engine.animation;
    movie.active = false;
    movie.name.clear();
    movie.count = 0;
    for (int32_t& image : movie.images) {
        if (image >= 0) {
            UnloadImage(engine, image);
            image = -1;
        }
    }
}

int32_t AnimationTicks(const Engine& engine) {
    const Rmovie& movie = engine.animation;
    if (!movie.active || movie.step <= 0.0) return 0;
    return static_cast<int32_t>(roundHalfEven(movie.count / movie.step));
}

void animationPlayerStep(Engine& engine) {
    Rmovie& movie = engine.animation;
    if (!movie.active || movie.count < 1) return;
    if (movie.backwards) {
        movie.anistep -= movie.step;
        movie.anipos = static_cast<int32_t>(roundHalfEven(movie.anistep));
        if (movie.anipos < 1) stopAnimation(engine);
    } else {
        movie.anistep += movie.step;
        movie.anipos = static_cast<int32_t>(roundHalfEven(movie.anistep));
        if (movie.anipos > movie.count) stopAnimation(engine);
    }
}

}  // namespace qm

/*
 * Loads the pictures and system font that belong to a canvas and creates its render targets,
 * storing the results in the engine; it also words the error for a device that cannot be had.
 */
#include "render/render_device.h"

#include <sys/utsname.h>

#include <cstdio>

#include "game/engine.h"
#include "render/loading_image.h"
#include "util/numbers.h"

namespace qm {

bool createRenderResources(Engine& engine) {
    Canvas& canvas = *engine.canvas;
    FrameState& f = engine.frame;
    const auto& data = engine.folders.data;
    f.systemFont = canvas.loadSystemFont(data / "font.xml", data / "font.png");
    // The line height is measured only with a loaded font; otherwise the old value stays.
    if (f.systemFont) {
        f.SystemFontLineHeight =
            static_cast<int>(roundHalfEven(canvas.systemTextHeight("abCPQRSTZ!\"\u00a7$%&"))) + 2;
    }

    f.loadingImage = -1;
    if (const auto file = findLoadingImage(data)) f.loadingImage = canvas.loadImage(*file, true);
    // 0 is a valid image number; only negative ones mean no picture.
    f.hasLoadingImage = f.loadingImage >= 0;
    const ImageSize loading = canvas.imageSize(f.loadingImage);
    f.loadingWidth = loading.width;
    f.loadingHeight = loading.height;
    f.holeImage = canvas.loadImage(data / "hole.png", true);

    engine.targets = createRenderTargets(canvas, engine.world.globals.GameWidth);
    // A missing font is reported only here, after everything else has been set up.
    return f.systemFont;
}

std::string renderDeviceError(const std::string& technology) {
    int major = 0, minor = 0;
    utsname name{};
    // Only the first two numbers of the kernel release are read, so "6.8.0" gives 6.8; if uname
    // fails the message says 0.0.
    if (uname(&name) == 0) std::sscanf(name.release, "%d.%d", &major, &minor);
    return "Could not initialize Render Device. " + std::to_string(major) + "." +
           std::to_string(minor) + " " + technology;
}

}  // namespace qm

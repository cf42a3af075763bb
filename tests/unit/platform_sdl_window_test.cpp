/*
 * Opens a hidden 48 x 32 window with an OpenGL context and checks that both report that size,
 * skipping where the machine offers no video or no OpenGL.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl_window.h"

namespace qm {
namespace {

TEST(PlatformSdlWindow, HiddenWindowAndItsContextHaveTheAskedSize) {
    VideoSubsystem video;
    if (!video.started())
        GTEST_SKIP() << "No SDL video (run with SDL_VIDEODRIVER=offscreen): " << video.error();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(
        {.caption = "window test", .width = 48, .height = 32, .hidden = true}, error);
    if (!window) GTEST_SKIP() << "No OpenGL window: " << error;
    EXPECT_FALSE(window->fullScreen());
    int width = 0, height = 0;
    window->drawableSize(width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 32);

    std::unique_ptr<GlContext> context = window->createGlContext(error);
    if (!context) GTEST_SKIP() << error;
    // Zeroed so that the window's answer, still in these variables, cannot pass for the context's.
    width = height = 0;
    context->drawableSize(width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 32);
    context.reset();  // before its window
}

}  // namespace
}  // namespace qm

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gl_context.h"

struct SDL_Window;

namespace qm {

// SDL's video subsystem, running while this object lives (SDL counts the starts, so nested
// users are fine).
class VideoSubsystem {
  public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    // False when there is no display; error() says why.
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    int displayCount() const;
    // The desktop area of display `index` (0-based); nullopt when there is no such display.
    struct Area {
        int left = 0, top = 0, width = 0, height = 0;
    };
    std::optional<Area> displayArea(int index) const;

  private:
    bool started_ = false;
    std::string error_;
};

// The last error text of the video library, for messages about a window that could not be had.
std::string videoError();

// What a window looks like when it opens.
struct WindowOptions {
    std::string caption;
    int left = 0, top = 0;  // on the desktop
    int width = 0, height = 0;
    bool fullScreen = false;  // covers its display at the desktop's resolution
    bool hidden = false;      // never shown: a surface to draw on off screen
};

// A window that is drawn on with OpenGL 3.3 core. Needs a started VideoSubsystem that outlives
// it, and an OpenGL context made on it must go before it.
class SdlWindow {
  public:
    // Opens the window; null with the library's reason in `error` when it cannot.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The game draws its own mouse pointer.
    void hideMouseCursor();
    bool fullScreen() const;
    void setFullScreen(bool on);
    void drawableSize(int& width, int& height) const;

    // Makes a double-buffered OpenGL 3.3 core context on the window and makes it current. Null
    // with the reason in `error` when the driver has none.
    std::unique_ptr<GlContext> createGlContext(std::string& error);

  private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace qm

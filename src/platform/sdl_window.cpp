/*
 * Wraps SDL's video start, its window and its OpenGL context in objects that release them when
 * destroyed. Work runs from a started VideoSubsystem through SdlWindow::open to createGlContext,
 * and teardown must run the other way. Failures come back as null, nullopt or a flag, with SDL's
 * text copied where a reason is kept.
 */
#include "platform/sdl_window.h"

#include <SDL.h>

namespace qm {

namespace {

// SDL holds these attributes for the whole program and reads them while creating windows and
// contexts, so they are set again before each of the two.
void askForCoreProfile33() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

// Owns the context but only borrows the window. Copying is deleted because a second owner would
// delete the same context again.
class SdlGlContext final : public GlContext {
  public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGlContext() override { SDL_GL_DeleteContext(context_); }
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    void makeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }
    // SDL applies the interval to the current context, so this one has to be current first.
    void setSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }
    void drawableSize(int& width, int& height) const override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    void swapBuffers() override { SDL_GL_SwapWindow(window_); }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

VideoSubsystem::VideoSubsystem() {
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started_) error_ = SDL_GetError();
}

VideoSubsystem::~VideoSubsystem() {
    // A failed start must not be paired with a quit, which would take away a start counted for
    // another user.
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int VideoSubsystem::displayCount() const {
    // SDL returns a negative number on failure, so callers should not treat non-zero as success.
    return SDL_GetNumVideoDisplays();
}

std::optional<VideoSubsystem::Area> VideoSubsystem::displayArea(int index) const {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(index, &bounds) != 0) return std::nullopt;
    return Area{bounds.x, bounds.y, bounds.w, bounds.h};
}

std::string videoError() {
    return SDL_GetError();
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    askForCoreProfile33();
    SDL_Window* window = SDL_CreateWindow(options.caption.c_str(), options.left, options.top,
                                          options.width, options.height, flags);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
}

void SdlWindow::hideMouseCursor() {
    // Cursor visibility is one SDL setting for the whole program, not for this window alone.
    SDL_ShowCursor(SDL_DISABLE);
}

bool SdlWindow::fullScreen() const {
    // The desktop flag includes the plain full-screen bit, so either kind of full screen yields
    // true.
    return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullScreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

std::unique_ptr<GlContext> SdlWindow::createGlContext(std::string& error) {
    askForCoreProfile33();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        error = std::string("No OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlGlContext>(window_, context);
}

}  // namespace qm

#pragma once

namespace qm {

// An OpenGL context on a window, for code that draws with OpenGL but must not know which
// library made the window. Deleting it deletes the context; its window must still exist then.
class GlContext {
  public:
    virtual ~GlContext() = default;

    // Makes the context current on the calling thread.
    virtual void makeCurrent() = 0;
    // 1: each swap waits for the display's refresh; 0: it does not. A driver that cannot change
    // the interval keeps its own.
    virtual void setSwapInterval(int interval) = 0;
    // The size in pixels of the window's drawing area.
    virtual void drawableSize(int& width, int& height) const = 0;
    // Shows the back buffer in the window.
    virtual void swapBuffers() = 0;
};

}  // namespace qm

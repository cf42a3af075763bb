#pragma once

namespace qm {

// What the game logic asks of the desktop besides drawing: the pointer, the window's focus and
// the touch hardware. The real twin talks to SDL; the headless twin keeps a virtual pointer.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Whether an integrated touch screen or pen digitizer is present.
    virtual bool hasTouchDigitizer() const = 0;
    // Whether the main window is the active window.
    virtual bool windowActive() const = 0;
    // The pointer in screen coordinates, and moving it there.
    virtual int pointerX() const = 0;
    virtual int pointerY() const = 0;
    virtual void warpPointer(int screenX, int screenY) = 0;
    // The main window's client-area origin in screen coordinates.
    virtual int clientOriginX() const = 0;
    virtual int clientOriginY() const = 0;
};

// No display: no touch hardware, an always-active window at the origin, and a pointer that
// goes where it is told.
class HeadlessDesktop : public Desktop {
  public:
    bool hasTouchDigitizer() const override { return false; }
    bool windowActive() const override { return true; }
    int pointerX() const override { return x_; }
    int pointerY() const override { return y_; }
    void warpPointer(int screenX, int screenY) override {
        x_ = screenX;
        y_ = screenY;
    }
    int clientOriginX() const override { return 0; }
    int clientOriginY() const override { return 0; }

  private:
    int x_ = 0;
    int y_ = 0;
};

// The desktop of an SDL video driver: SDL's touch devices, the focused window and its mouse.
class SdlDesktop : public Desktop {
  public:
    bool hasTouchDigitizer() const override;
    bool windowActive() const override;
    int pointerX() const override;
    int pointerY() const override;
    void warpPointer(int screenX, int screenY) override;
    int clientOriginX() const override;
    int clientOriginY() const override;
};

}  // namespace qm

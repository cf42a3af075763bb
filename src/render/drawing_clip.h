#pragma once

namespace qm {

class Canvas;

// What a clipped pass leaves outside its rectangle.
enum class OutsideClip {
    Cleared,  // the clear of beginTarget still covers the whole target: it is read elsewhere
    Unused,   // nothing outside is ever read, so the clear may stay within the rectangle too
};

// A canvas that can keep a pass's draws within a rectangle. Passes whose result is only ever
// read there ask for it through clipDrawing(); a canvas without this capability (the recording
// one) draws everywhere, so what it records does not change.
class DrawingClip {
  public:
    // Until endTarget(), draws into the current target change only its pixels within the
    // rectangle (pixels of the target).
    virtual void clipDrawing(float left, float top, float width, float height,
                             OutsideClip outside) = 0;

  protected:
    ~DrawingClip() = default;
};

// Whether `canvas` keeps draws within the rectangles clipDrawing gives.
bool canClipDrawing(Canvas& canvas);

// Asks `canvas` to clip the current pass when it can; does nothing otherwise.
void clipDrawing(Canvas& canvas, float left, float top, float width, float height,
                 OutsideClip outside);

}  // namespace qm

#include "render/drawing_clip.h"

#include "render/canvas.h"

namespace qm {

bool canClipDrawing(Canvas& canvas) {
    return dynamic_cast<DrawingClip*>(&canvas) != nullptr;
}

void clipDrawing(Canvas& canvas, float left, float top, float width, float height,
                 OutsideClip outside) {
    if (auto* clip = dynamic_cast<DrawingClip*>(&canvas))
        clip->clipDrawing(left, top, width, height, outside);
}

}  // namespace qm

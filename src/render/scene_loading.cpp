/*
 * Tells which engine states count as loading and paints the picture and status line shown during
 * them. Picture and text share one colour, so they fade together. Drawing also sets
 * loadingImageDrawn in the render state, its one lasting effect besides the pixels.
 */
#include "render/scene_loading.h"

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"

namespace qm {

bool isLoadingState(EngineState engineState) {
    switch (engineState) {
        case EngineState::prepreloading:
        case EngineState::preloading:
        case EngineState::loading:
        case EngineState::isloading:
        case EngineState::loadingdone:
            return true;
        case EngineState::ingame:
        case EngineState::closing:
            return false;
    }
    // Reached by a value outside the listed states. Having no default label lets a compiler warn
    // when a new state is missing above.
    return false;
}

void drawLoadingScreen(const Engine& engine, const Drawing& out) {
    const FrameState& frame = engine.frame;
    const WorldGlobals& globals = engine.world.globals;
    const Argb colour = whiteWithAlpha(frame.loadingFade);
    Canvas& canvas = out.canvas;
    const int midX = globals.GameWidth / 2;
    const int midY = globals.GameHeight / 2;

    if (frame.loadingImage >= 0) {
        // Whole halves keep the centre on a pixel; a picture 641 wide gets halfW 320 and is drawn
        // 640 wide.
        const int halfW = frame.loadingWidth / 2;
        const int halfH = frame.loadingHeight / 2;
        const Quad texels = rectQuad(0, 0, static_cast<float>(frame.loadingWidth),
                                     static_cast<float>(frame.loadingHeight));
        const Quad dest =
            rectQuad(static_cast<float>(midX - halfW), static_cast<float>(midY - halfH),
                     static_cast<float>(2 * halfW), static_cast<float>(2 * halfH));
        canvas.texMap(frame.loadingImage, texels, dest, allCorners(colour), BlendEffect::Normal);
        // Set within this branch, so it stays untouched as long as there is no picture to show.
        out.state.loadingImageDrawn = true;
    }

    // The status line is held back during preloading; the picture is not.
    if (globals.EngineState != EngineState::preloading) {
        const std::string& text = globals.LoadStatusText;
        // A measured width of 101.5 rounds to 102, so the text starts 51 pixels left of the
        // middle.
        const int width = static_cast<int>(roundHalfEven(canvas.systemTextWidth(text)));
        canvas.systemTextOut(text, static_cast<float>(midX - width / 2),
                             static_cast<float>(globals.GameHeight - 20), colour);
    }
}

}  // namespace qm

// fontdata.001, read as the loader reads it, then text measured and drawn in it.

#include "data/fontdata.h"
#include "render/measure_text.h"
#include "render/render_state.h"
#include "render/text_draw.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    static Engine engine;
    static RenderState render;
    engine.canvas = std::make_unique<HeadlessCanvas>();
    Rfont& font = engine.world.fonts[1];
    // The engine outlives each input, so without this reset glyphs of the previous font could
    // remain in the slot.
    font = Rfont{};
    fuzz::readGameFile("fontdata.001", data, size, [&](GameFileReader& in) {
        readFontdata(in, font);
        // Measuring and drawing sit inside the callback, so a GameFileError from the reading skips
        // them and they meet only a font read to its end.
        MeasureText(font, "Hello, world! \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac");
        DrawTextLine(engine, drawingOf(engine, render), "Hello \xc3\xa4\xe2\x82\xac", 0xFFFFFF, 1,
                     1, 255, 10, 100);
    });
    return 0;
}

#include "game/text_steps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/engine.h"
#include "game/object_moves.h"
#include "script/expand.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr int kSlotsPerRefresh = kMaxTextLines / 2;

// Texts fade in and out over the default font's fading ticks: fadetime counts 0 .. fading and
// fadebyte follows it as 255 x fadetime / fading; a text that has faded out is hidden.
void advanceFade(RTextline& t, int fading) {
    if (!t.zeigen) return;
    if (t.goesdown) {
        if (t.fadetime > 0) --t.fadetime;
        if (t.fadetime <= 0) {
            t.zeigen = false;
            t.goesdown = false;
            t.fadetime = 0;
            t.fadebyte = 0;
            return;
        }
    } else if (t.fadetime < fading) {
        ++t.fadetime;
    }
    t.fadebyte =
        fading <= 0
            ? 255
            : static_cast<uint8_t>(roundHalfEven(255.0 * std::min(t.fadetime, fading) / fading));
}

}  // namespace

void textSlotsStep(Engine& engine) {
    // Half of the slots each tick: 1..500 on even ticks, 501..1000 on odd ones.
    const int first = engine.tick.TickCounter % 2 == 0 ? 1 : kSlotsPerRefresh + 1;
    for (int i = first; i < first + kSlotsPerRefresh; ++i) {
        RTextline& t = engine.texts[i];
        if (t.realtext.find('[') != std::string::npos) t.showntext = Expand(engine, t.realtext);
    }

    TextInput& input = engine.textInput;
    if (input.TextInputActive) input.shownText = Expand(engine, input.templateText);

    const int fading = engine.world.fonts.get(engine.ui.DefaultFont).fading;
    for (RTextline& t : engine.texts)
        advanceFade(t, fading);
}

void movingTextsStep(Engine& engine) {
    for (RTextline& t : engine.texts) {
        if (t.pos.x == float(t.sollpos.x) && t.pos.y == float(t.sollpos.y)) continue;
        stepTowardTarget(t.pos, t.sollpos, t.movespeed, t.speedxy);
    }
}

}  // namespace qm

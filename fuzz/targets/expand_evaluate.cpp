// A text expanded in both modes and evaluated as an expression, in an engine holding the demo
// game's elements.

#include "fuzz_games.h"
#include "script/evaluate.h"
#include "script/expand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    static Engine engine;
    engine.world = fuzz::demoElements();
    const std::string_view text = fuzz::textOf(data, size);
    Expand(engine, text);
    Expand(engine, text, true);
    ExpandSimple(engine, text);
    Evaluate(engine, text);
    return 0;
}

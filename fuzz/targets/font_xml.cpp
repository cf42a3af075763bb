// A font description of any content, read, then text measured and laid out in it.

#include "fuzz_games.h"
#include "render/gl/gl_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    BmFont font;
    std::string error;
    if (!font.parse(fuzz::textOf(data, size), "font.xml", error)) return 0;
    const std::string_view text = "Hello, world! \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac";
    font.width(text);
    font.height(text);
    int drawn = 0;
    font.layout(text, 10, 10, [&](const BmGlyph&, float, float) { ++drawn; });
    return 0;
}

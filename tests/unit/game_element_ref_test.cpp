#include <gtest/gtest.h>

#include <string>

#include "game/element_ref.h"

namespace qm {
namespace {

// The texts state dumps show for the element under the mouse and the coin's element.
TEST(ElementRefText, EveryKindHasTheGamesText) {
    const struct {
        ElementRef element;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{ElementKind::walk}, "walk"},
        {{ElementKind::obj, 3}, "obj3"},
        {{ElementKind::any, 12}, "any12"},
        {{ElementKind::bed, 1}, "bed1"},
        {{ElementKind::sub, 2}, "sub2"},
        {{ElementKind::coi, 4}, "coi4"},
        {{ElementKind::chr, 128}, "chr128"},
        {{ElementKind::ite, 7}, "ite7"},
        {{ElementKind::tsi, 5}, "tsi5"},
        {kNoElement, "jaaaaaaa"},
        {kNoHover, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elementText(c.element), c.text);
}

}  // namespace
}  // namespace qm

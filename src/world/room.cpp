/*
 * Computes room defaults that depend on a shape's index or the game's size.
 */
#include "world/room.h"

namespace qm {

Rfxshape defaultFxShape(int k) {
    Rfxshape s;
    // Shape 1 spans x 105 to 205 and shape 2 starts at 210, a gap of 5.
    const int32_t left = 105 * k;
    s.ecken[1] = {left, 100};
    s.ecken[2] = {left + 100, 100};
    s.ecken[3] = {left, 200};
    s.ecken[4] = {left, 200};
    return s;
}

Array1<Rfxshape, kMaxFxShapes> Rroom::defaultFxShapes() {
    Array1<Rfxshape, kMaxFxShapes> shapes;
    for (int k = 1; k <= kMaxFxShapes; ++k)
        shapes[k] = defaultFxShape(k);
    return shapes;
}

int32_t roomWx(bool widescreen, int gameWidth, int roomWidth) {
    // A 640 wide room in an 800 wide widescreen game gets 80.
    return widescreen && roomWidth < gameWidth ? (gameWidth - roomWidth) / 2 : 0;
}

int32_t defaultItemSpacing(int gameWidth) {
    return gameWidth == 320 ? 5 : 10;
}

}  // namespace qm

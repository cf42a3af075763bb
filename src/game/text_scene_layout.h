#pragma once

#include <vector>

namespace qm {

struct Engine;

// One offered choice of the running text scene and where it lies on the interface (game
// pixels; the rectangle covers x .. x + w - 1 and y .. y + h - 1).
struct TextSceneRowRect {
    int row = 0;  // 1-based, in offer order (the index into SceneRowTexts + 1)
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The rectangles of the offered rows (rowcount of them, in offer order), for the text and
// the item style. The drawing and the mouse hit test both use this. Empty while no scene runs
// or nothing is offered.
//
// Text style: rows of the default font's line height h stacked so that the list's top is at
// `y` and its bottom at `y` + rowcount x h (the bottom of the screen when `y` is below 1),
// from `x` across `width` (the game width when `width` is 0); the first offered row on top.
// Item style: squares of `itemsize` side, a gap g (10, 5 in games 320 pixels wide) apart,
// the k-th at x + (k - 1)(size + g) + g; their bottom edge g above `y` + 2g + size (the bottom
// of the screen when `y` is below 1).
std::vector<TextSceneRowRect> textSceneRowRects(const Engine& engine);

// The offered row under the mouse (1-based, in offer order), -1 for none.
int textSceneRowAt(const Engine& engine, int mouseX, int mouseY);

// The item number named by offered row `row` (the row text without its number character),
// for the "tsi" hover id of the item style; 0 when there is no such row or item.
int textSceneRowItem(const Engine& engine, int row);

// The player chose offered row `row` (1-based): while the scene offers its rows (phase 2)
// the row's block is queued on the action queue, the scene goes to phase 3 with a 25-tick
// input delay and the choices fade out. Returns false (nothing done) when no scene offers
// rows or `row` is not offered.
bool chooseTextSceneRow(Engine& engine, int row);

}  // namespace qm

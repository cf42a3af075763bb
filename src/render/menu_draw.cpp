/*
 * Paints the built-in menu, or its yes/no question, from the engine's menu state without changing
 * that state. drawBuiltinMenu makes a MenuPainter for the one call, and drawQuestion or drawMenu
 * places everything through its helpers, which supply the font and opacities. Both begin with
 * greyBackground and lay each box's fill before its frame and text, since later drawing covers
 * earlier. Positions are whole pixels worked out from the line height h and, for the menu, from
 * popupMenuBox, whose values are taken as they stand.
 */
#include "render/menu_draw.h"

#include <string>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/shapes.h"
#include "render/text_draw.h"

namespace qm {

namespace {

// The header gives the menu's colours but no opacities: the background lets the frozen game
// show through; frames and texts are opaque.
constexpr int kBackgroundOpacity = 192;
constexpr int kTextOpacity = 255;
constexpr int kMenuFont = 1;

// 16 more or less in each of red, green and blue, within 0..255.
uint32_t shade(uint32_t rgb, int by) {
    // Clamping before shifting back keeps a channel in its own byte: 0xF8 + 16 is 264, which would
    // otherwise carry into the next colour, and becomes 255.
    const auto channel = [&](int shift) {
        return clampByte(static_cast<int>((rgb >> shift) & 0xFF) + by) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The text colour of an entry under the mouse: each channel halved.
int32_t halved(int32_t colour) {
    // The shift moves each channel's lowest bit into the top of the channel below, and the mask
    // drops it: 0xFF0180 shifts to 0x7F80C0 and ends as 0x7F0040.
    return (colour >> 1) & 0x7F7F7F;
}

// A painter only borrows the engine and the output, so it must not outlive them. settings and h
// are initialised from engine, which therefore has to stay declared before them.
struct MenuPainter {
    const Engine& engine;
    const Drawing& out;
    const GameSettings& settings = engine.world.settings;
    const int h = engine.world.fonts.get(kMenuFont).patheight;

    void text(const std::string& t, int x, int y, bool selected = false) const {
        const int32_t colour = static_cast<int32_t>(settings.menuTextColour);
        DrawTextLine(engine, out, t, selected ? halved(colour) : colour, kMenuFont, 0, kTextOpacity,
                     y, x);
    }
    int width(const std::string& t) const { return textWidth(engine, t, kMenuFont); }
    void fill(int x, int y, int w, int height, uint32_t rgb) const {
        out.canvas.fillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(height), withAlpha(rgb, kBackgroundOpacity),
                            BlendEffect::Normal);
    }
    void frame(int x, int y, int w, int height, uint32_t rgb) const {
        frameRect(out.canvas, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(height), withAlpha(rgb, 255));
    }
    void line(int x1, int y1, int x2, int y2) const {
        const Argb colour = withAlpha(settings.menuFrameColour, 255);
        out.canvas.line({static_cast<float>(x1), static_cast<float>(y1)},
                        {static_cast<float>(x2), static_cast<float>(y2)}, colour, colour, false);
    }
    // The frozen game greyed out behind the menu.
    void greyBackground() const {
        // 255 - 255 / 2 is 128, so the tint is 0x808080, laid over the game at kBackgroundOpacity.
        const int g = 255 - kTextOpacity / 2;
        const WorldGlobals& globals = engine.world.globals;
        fill(0, 0, globals.GameWidth, globals.GameHeight,
             static_cast<uint32_t>(g << 16 | g << 8 | g));
    }
};

void drawQuestion(const MenuPainter& p) {
    const int w = p.engine.world.globals.GameWidth;
    const int mid = p.engine.world.globals.GameHeight / 2;
    p.greyBackground();
    const int tw = p.width("Really?");
    // The box leaves 10 pixels either side of the question and 3 above it. On a 640 x 480 game
    // with tw 60 and h 20 it starts at (280, 217) and measures 80 x 46.
    const int left = w / 2 - tw / 2 - 10, top = mid - p.h - 3;
    p.fill(left, top, tw + 20, 2 * p.h + 6, p.settings.menuBoxColour);
    p.frame(left, top, tw + 20, 2 * p.h + 6, p.settings.menuFrameColour);
    p.text("Really?", w / 2 - tw / 2, mid - p.h);
    p.text("(y/n)", w / 2 - p.width("(y/n)") / 2, mid - 3);
}

void drawMenu(const MenuPainter& p) {
    const Engine& engine = p.engine;
    const BuiltinMenu& menu = engine.menu;
    const PopupMenuBox& box = engine.popupMenuBox;
    const int l = box.rect.left, r = box.rect.right, t = box.rect.top, b = box.rect.bottom;
    const int w1 = box.w1, w2 = box.w2, sp = box.u, h = p.h;
    const uint32_t frameColour = p.settings.menuFrameColour;

    p.greyBackground();
    p.fill(l - 2, t, r - l + 4, b - t, p.settings.menuBoxColour);
    p.frame(l - 3, t, r - l + 6, b - t, shade(frameColour, -16));
    p.frame(l, t + 3, r - l, b - t - 6, frameColour);
    p.frame(l, t + 3, w2 + sp, 10 * h + 10, frameColour);

    // Slots count from 1 but slotNames from 0. Rows are h + 1 apart, the extra pixel holding the
    // dividing line, which the last row goes without. A selectedSlot outside the range marks no
    // row.
    for (int i = 1; i <= BuiltinMenu::kSlots; ++i) {
        const bool selected = i == menu.selectedSlot;
        const std::string& name = menu.slotNames[static_cast<size_t>(i - 1)];
        p.text(selected ? name + "<" : name, l + 5, t + 3 + (i - 1) * (h + 1), selected);
        if (i < BuiltinMenu::kSlots) p.line(l, t + i * (h + 1), l + w2 + sp, t + i * (h + 1));
    }

    struct Button {
        const char* label;
        const char* item;
        int row;
    };
    for (const Button& button : {Button{"LOAD", "load", 1}, Button{"SAVE", "save", 3},
                                 Button{"NEW", "new", 6}, Button{"QUIT", "quit", 8}}) {
        // With r 600, w1 100 and sp 20 a button starts at x 480 and is 110 wide. The label below
        // is centred on 600 - 50 - 20 + 5 = 535, the middle of that button, so both formulas must
        // change together.
        const int x = r - w1 - sp, y = t + button.row * h;
        p.fill(x, y, w1 + sp / 2, h + 10, shade(p.settings.menuBoxColour, 16));
        p.frame(x, y, w1 + sp / 2, h + 10, frameColour);
        p.text(button.label, r - w1 / 2 - sp + sp / 4 - p.width(button.label) / 2, y + 5,
               menu.item == button.item);
    }
    p.line(r, b - 2 * h, l, b - 2 * h);

    const int32_t speed = engine.ui.TextSpeed;
    // Values other than 2 and 3 read as "Slow".
    const std::string speedText = std::string("Textspeed : ") + (speed == 2   ? "Fast"
                                                                 : speed == 3 ? "Normal"
                                                                              : "Slow");
    p.text(speedText, (l + r) / 2 - p.width(speedText) / 2, b - 3 * h - 3,
           menu.item == "textspeed");
    if (p.settings.textToggleInMenu) {
        const std::string onOff = engine.ui.TextEnabled ? "Text : ON" : "Text : OFF";
        p.text(onOff, (l + r) / 2 - p.width(onOff) / 2, b - 2 * h + 2, menu.item == "textonoff");
    }
}

}  // namespace

void drawBuiltinMenu(const Engine& engine, const Drawing& out) {
    if (!engine.tick.MenuOpen) return;
    const MenuPainter painter{engine, out};
    if (engine.menu.confirm)
        drawQuestion(painter);
    else
        drawMenu(painter);
}

}  // namespace qm

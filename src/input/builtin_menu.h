#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qm {

struct Engine;

// The engine's own in-game menu (Escape, when the game has no menu room of its own): ten save
// slots with names, load, save, new, quit, the text speed and the text switch. While it is open
// the game is frozen and all sound pauses.
struct BuiltinMenu {
    static constexpr int kSlots = 10;
    static constexpr size_t kNameLength = 15;

    bool confirm = false;      // "Really?" is asked for `confirmed`
    std::string item;          // the entry under the mouse: "slot"+n, "load", "save", "new",
                               // "quit", "textspeed", "textonoff" or ""
    std::string confirmed;     // the entry the question is about: "new" or "quit"
    std::string answer;        // under the mouse while asking: "yes", "no" or ""
    int32_t selectedSlot = 1;  // 1..10
    std::array<std::string, kSlots> slotNames{};
    bool openedBefore = false;
    bool lowFrameRate = false;  // frames came slower than 50 per second when it first opened
};

void openBuiltinMenu(Engine& engine);
void closeBuiltinMenu(Engine& engine);

// The mouse at (x, y) in game pixels: which entry or answer is under it.
void menuHover(Engine& engine, int x, int y);
// A click on the entry or answer under the mouse.
void menuClick(Engine& engine);
// A typed character: the selected slot's name, or the answer to the question. True when the
// menu took it.
bool menuKeyPress(Engine& engine, char c);

}  // namespace qm

#pragma once

#include <cstdint>
#include <string>

#include "world/types.h"

namespace qm {

struct Drawing;
struct Engine;

// Where a speaking character's text block ends: above its head at its drawn scale, on screen.
TPoint speechAnchor(const Engine& engine, int slot);

// The speech of every character in the current room whose speaking time runs, as text
// blocks ending above their heads. Draws nothing while text is disabled.
void drawCharacterSpeech(const Engine& engine, const Drawing& out, bool textEnabled);

// A text spoken off screen.
struct OffSpeechText {
    std::string text;
    int font = 1;
    int32_t colour = 0;
    std::string alignment = "center";
    int fade = 0;
    int x = 0;
    int y = 0;
    bool followRoom = true;  // placed in the current room's view (with its wx)
};

// The screen point an off-screen speech block ends at: in the room's view when it follows the
// room and a room is current, else as given.
TPoint offSpeechAnchor(const Engine& engine, const OffSpeechText& speech);
void drawOffSpeech(const Engine& engine, const Drawing& out, const OffSpeechText& speech);

// The line being typed for `entertext`, with the cursor after `cursor` characters.
struct TextEntryLine {
    std::string text;
    int cursor = 0;
    int x = 0;
    int y = 0;
    int font = 1;
    int32_t colour = 0;
};

// Whether the entry cursor shows at this tick of the 50-tick frame counter: it blinks.
bool entryCursorShown(int tickCounter);

// Draws the entered text, and the cursor "_" while it shows.
void drawTextEntry(const Engine& engine, const Drawing& out, const TextEntryLine& entry);

}  // namespace qm

/*
 * Places and draws spoken text and the line the player is typing. Speech is first given an anchor
 * on screen, from the character's position or from the stored point of an off-screen voice, and is
 * then handed to the text block drawing, which wraps it upwards from there. The typed line is
 * drawn directly, with its cursor placed by measuring the text before it.
 */
#include "render/speech_draw.h"

#include <algorithm>
#include <string_view>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_layers.h"
#include "render/text_draw.h"
#include "util/numbers.h"

namespace qm {

namespace {

int roundToInt(double value) {
    return static_cast<int>(roundHalfEven(value));
}

// The first `count` characters of a UTF-8 text (continuation bytes stay with their lead).
std::string_view leadingCharacters(std::string_view text, int count) {
    std::size_t pos = 0;
    for (int seen = 0; pos < text.size(); ++pos) {
        const bool lead = (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
        // Only lead bytes are counted, and the loop stops at the one after the last wanted
        // character. For "aéb" and count 2 it stops at byte 3, keeping both bytes of "é".
        if (lead && seen++ == count) break;
    }
    return text.substr(0, pos);
}

}  // namespace

TPoint speechAnchor(const Engine& engine, int slot) {
    const World& world = engine.world;
    const Rroom& room = world.rooms.get(world.globals.currentRoom);
    const Rroomchar& ch = world.chars.get(slot);
    const int footY = world.looks.get(ch.sourcenum).middle[ch.aktion].y;
    // A character drawn smaller has a lower head: with footY 100 and zoom 0.6 the anchor moves
    // down by 40 pixels.
    return {roundToInt(ch.position.x - ch.walkpixel.x) - room.position.x + room.wx,
            roundToInt(ch.position.y - footY - ch.walkpixel.y) - room.position.y +
                roundToInt(footY * (1 - ch.zoom))};
}

void drawCharacterSpeech(const Engine& engine, const Drawing& out, bool textEnabled) {
    if (!textEnabled) return;
    for (int slot : charactersInRoom(engine, false)) {
        const Rroomchar& ch = engine.world.chars.get(slot);
        if (ch.speaktime < 1) continue;
        const TPoint at = speechAnchor(engine, slot);
        DrawTextBlock(engine, out, ch.speaktext, at.x, at.y, "center", ch.fadetime, ch.speakfont,
                      engine.world.looks.get(ch.sourcenum).textcolor);
    }
}

TPoint offSpeechAnchor(const Engine& engine, const OffSpeechText& speech) {
    const World& world = engine.world;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    // Without a current room there is no view to follow, so the point is taken as a screen
    // position.
    if (!room || !speech.followRoom) return {speech.x, speech.y};
    return {room->wx + speech.x - room->position.x, speech.y - room->position.y};
}

void drawOffSpeech(const Engine& engine, const Drawing& out, const OffSpeechText& speech) {
    const TPoint at = offSpeechAnchor(engine, speech);
    DrawTextBlock(engine, out, speech.text, at.x, at.y, speech.alignment, speech.fade, speech.font,
                  speech.colour);
}

bool entryCursorShown(int tickCounter) {
    // Shown for ticks 0 to 13 and 26 to 37, hidden for 14 to 25 and from 38 on.
    return tickCounter < 14 || (tickCounter >= 26 && tickCounter <= 37);
}

void drawTextEntry(const Engine& engine, const Drawing& out, const TextEntryLine& entry) {
    DrawTextLine(engine, out, entry.text, entry.colour, entry.font, 0, 255, entry.y, entry.x);
    if (!entryCursorShown(engine.tick.TickCounter)) return;
    // textWidth does not replace invalid font numbers itself, so this is done before measuring.
    const int font = drawableFont(entry.font);
    // A negative count would never match in leadingCharacters and would put the cursor after the
    // whole text; 0 puts it at the start.
    const std::string_view typed = leadingCharacters(entry.text, std::max(entry.cursor, 0));
    DrawTextLine(engine, out, "_", entry.colour, font, 0, 255, entry.y,
                 entry.x + textWidth(engine, typed, font));
}

}  // namespace qm

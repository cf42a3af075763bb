/*
 * Edits the text of a variable in place, one key or one byte at a time. The cursor is a character
 * position, and byteOffset turns it into a byte position for an insert or erase. A multi-byte
 * character arrives over several textEntryChar calls: its lead byte is inserted like a whole
 * character and moves the cursor, and continueCharacter then adds the remaining bytes behind it
 * without moving the cursor.
 */
#include "game/text_entry.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/engine.h"
#include "platform/key_codes.h"
#include "script/expand.h"
#include "util/utf8.h"

namespace qm {

namespace {

using namespace vk;

constexpr std::string_view kRefused = "()[]{}";
constexpr std::string_view kPilcrow = "\xC2\xB6";

int characterCount(std::string_view text) {
    // Continuation bytes are left out, so a one-byte and a two-byte character count as 2, not 3.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return !utf8ContinuationByte(static_cast<unsigned char>(c));
    }));
}

// The byte where character `n` (0-based) begins; the text's end after its last character.
std::size_t byteOffset(std::string_view text, int n) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (utf8ContinuationByte(static_cast<unsigned char>(text[i]))) continue;
        // With characters of one, two and one bytes, n = 2 gives byte 3.
        if (seen++ == n) return i;
    }
    return text.size();
}

Rgameint* editedVariable(Engine& engine) {
    if (!engine.textInput.TextInputActive) return nullptr;
    return engine.world.gameints.at(engine.textInput.variableRecord);
}

// The cursor within 0 .. the text's characters (a script may have changed the text).
int& clampedCursor(TextInput& in, std::string_view text) {
    in.cursor = std::clamp(in.cursor, 0, characterCount(text));
    return in.cursor;
}

void refreshShownText(Engine& engine) {
    engine.textInput.shownText = Expand(engine, engine.textInput.templateText);
}

void removeBeforeCursor(TextInput& in, std::string& text) {
    int& cursor = clampedCursor(in, text);
    if (cursor == 0) return;
    // Both ends are character boundaries, so a multi-byte character is erased as a whole.
    const std::size_t from = byteOffset(text, cursor - 1);
    text.erase(from, byteOffset(text, cursor) - from);
    --cursor;
}

// A byte that continues the multi-byte character just before the cursor; false when that
// character is complete or there is none.
bool continueCharacter(TextInput& in, std::string& text, char c) {
    const int cursor = clampedCursor(in, text);
    if (cursor == 0) return false;
    const std::size_t end = byteOffset(text, cursor);
    const std::size_t start = byteOffset(text, cursor - 1);
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    // An ASCII character or one that has all its bytes takes no more, and the stray byte is
    // dropped. A two-byte character with only its lead present accepts one.
    if (lead < 0xC0 || end - start >= utf8SequenceLength(lead)) return false;
    text.insert(end, 1, c);
    // The pilcrow's first byte also begins other characters, so it can be refused only once its
    // second byte is in.
    if (std::string_view(text).substr(start, end + 1 - start) == kPilcrow)
        removeBeforeCursor(in, text);
    return true;
}

}  // namespace

bool textEntryKey(Engine& engine, int key) {
    Rgameint* v = editedVariable(engine);
    if (!v) return false;
    TextInput& in = engine.textInput;
    int& cursor = clampedCursor(in, v->text);
    switch (key) {
        case kLeft:
            cursor = std::max(cursor - 1, 0);
            break;
        case kRight:
            cursor = std::min(cursor + 1, characterCount(v->text));
            break;
        case kHome:
            cursor = 0;
            break;
        case kEnd:
            cursor = characterCount(v->text);
            break;
        case kEnter:
            in.TextInputActive = false;
            break;
        case kEscape:
            v->text = in.oldText;
            in.TextInputActive = false;
            break;
        default:
            break;
    }
    refreshShownText(engine);
    return true;
}

bool textEntryChar(Engine& engine, char c) {
    Rgameint* v = editedVariable(engine);
    if (!v) return false;
    TextInput& in = engine.textInput;
    std::string& text = v->text;
    // Plain char may be signed; as unsigned, bytes from 128 up compare as positive values below.
    const auto b = static_cast<unsigned char>(c);
    if (b == kBackspace) {
        removeBeforeCursor(in, text);
    } else if (utf8ContinuationByte(b)) {
        // The length limit is not tested here: the lead byte has passed it, so the last character
        // that fits can still be completed.
        continueCharacter(in, text, c);
    } else if (b >= 32 && b != 127 && b < 0xF8 && kRefused.find(c) == std::string_view::npos &&
               characterCount(text) < in.maxLength) {
        int& cursor = clampedCursor(in, text);
        text.insert(byteOffset(text, cursor), 1, c);
        ++cursor;
    }
    refreshShownText(engine);
    return true;
}

}  // namespace qm

#include "input/console.h"

#include <string>
#include <string_view>

#include "game/engine.h"
#include "input/console_commands.h"
#include "platform/key_codes.h"
#include "util/utf8.h"

namespace qm {

namespace {

// Characters the input line refuses besides control characters: braces belong to the script
// syntax, "^" and "`" are what the console key types on German and English layouts.
constexpr std::string_view kRefused = "^{}`";
constexpr std::string_view kPilcrow = "\xC2\xB6";

// Where the last character of a UTF-8 text begins.
std::size_t lastCharacterStart(const std::string& text) {
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        if (!utf8ContinuationByte(static_cast<unsigned char>(text[i]))) return i;
    }
    return 0;
}

// A byte that continues the line's last, incomplete character. A completed pilcrow (the
// character 182 of the game's code page) is taken out again.
void continueCharacter(std::string& line, char c) {
    if (line.empty()) return;
    const std::size_t start = lastCharacterStart(line);
    const auto lead = static_cast<unsigned char>(line[start]);
    if (lead < 0xC0 || line.size() - start >= utf8SequenceLength(lead)) return;
    line += c;
    if (std::string_view(line).substr(start) == kPilcrow) line.erase(start);
}

void typeCharacter(std::string& line, char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b == vk::kBackspace) {
        if (!line.empty()) line.erase(lastCharacterStart(line));
    } else if (utf8ContinuationByte(b)) {
        continueCharacter(line, c);
    } else if (b >= 32 && b != 127 && b < 0xF8 && kRefused.find(c) == std::string_view::npos) {
        line += c;
    }
}

std::string trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Up and Down: the pos-th most recent typed line, or the empty text at 0.
void recall(Engine& engine, int32_t pos) {
    Rkonsole& k = engine.developer.konsole;
    k.pos = pos;
    k.zeile = pos > 0 ? engine.console.typedLine(static_cast<std::size_t>(pos)) : "";
}

}  // namespace

void openConsole(Engine& engine) {
    engine.developer.konsole.active = true;
}

void closeConsole(Engine& engine) {
    Rkonsole& k = engine.developer.konsole;
    k.active = false;
    k.pos = 0;
    k.scrollpos = 0;
}

bool consoleKeyDown(Engine& engine, int key) {
    Rkonsole& k = engine.developer.konsole;
    if (!k.active) return false;
    const auto lines = static_cast<int32_t>(engine.console.lines().size());
    const auto typed = static_cast<int32_t>(engine.console.typedCount());
    switch (key) {
        case vk::kPageUp:
            if (k.scrollpos + 2 < lines) k.scrollpos += 2;
            break;
        case vk::kPageDown:
            if (k.scrollpos > 0) k.scrollpos -= 2;
            break;
        case vk::kUp:
            if (k.pos < typed) recall(engine, k.pos + 1);
            break;
        case vk::kDown:
            if (k.pos > 0) recall(engine, k.pos - 1);
            break;
        case vk::kEnter:
            consoleEnter(engine);
            break;
        default:
            break;
    }
    return true;
}

bool consoleKeyPress(Engine& engine, char c) {
    Rkonsole& k = engine.developer.konsole;
    if (!k.active) return false;
    typeCharacter(k.zeile, c);
    return true;
}

void consoleEnter(Engine& engine) {
    Rkonsole& k = engine.developer.konsole;
    k.pos = 0;
    k.scrollpos = 0;
    // The command may type into the console itself (a harness line, a script): take the line
    // out first.
    const std::string line = trimSpaces(k.zeile);
    k.zeile.clear();
    runConsoleLine(engine, line);
}

}  // namespace qm

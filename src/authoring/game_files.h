#pragma once

// The text of the six game files of a description, as UTF-8 lines. writeGame
// encodes them in the game's code page; a test that needs a damaged file takes
// these lines, changes them and passes the encoded result through
// FileOptions::replace.

#include <map>
#include <string>
#include <vector>

#include "authoring/game_spec.h"

namespace qm::authoring {

// Fixed block sizes of game.002, header line included.
inline constexpr int kCursorBlockLines = 31;
inline constexpr int kItemBlockLines = 1 + 10 * 26;
inline constexpr int kObjectBlockLines = 4 + 10 * (30 * 3 + 1);
inline constexpr int kLookBlockLines = 11 + 36 * 95;
inline constexpr int kCharacterBlockLines = 7;
inline constexpr int kRoomBlockLines = 39;
inline constexpr int kRoomObjectBlockLines = 9;

std::vector<std::string> game001Lines(const GameSpec& gameSpec);
std::vector<std::string> game002Lines(const GameSpec& gameSpec);
std::vector<std::string> game003Lines(const GameSpec& gameSpec);
std::vector<std::string> game004Lines(const GameSpec& gameSpec);  // empty: no game.004
std::vector<std::string> game005Lines(const GameSpec& gameSpec);  // empty: no game.005
std::vector<std::string> game006Lines(const GameSpec& gameSpec);

// The files writeGame puts into game.dat ("game.001" ... "game.006"; game.004
// and game.005 only when the description has them), with the lines of
// FileOptions::extraLines appended. Omitted and replaced members are not
// applied here.
std::map<std::string, std::vector<std::string>> gameFileLines(const GameSpec& gameSpec);

// The text as the file holds it: a ";" becomes the character that the code
// page has at code 175, which the readers turn back into ";".
std::string hideSemicolons(const std::string& text, const std::string& codepage);

// The walkmap header of game.003 for a cell script of `room`.
std::string walkmapHeader(const CellScript& cell, const RoomSpec& room);

}  // namespace qm::authoring

#pragma once

// The parts of the game.002 reader, shared by its source files.

#include <string>
#include <string_view>
#include "util/text.h"

#include "data/game002.h"
#include "data/game_file_reader.h"
#include "data/name_index.h"
#include "world/world.h"

namespace qm::game002 {

// Walks the ";"-separated fields of a line one after another, exactly as ArgField takes
// field 1, 2, ... (trimmed; a leading ";" does not start an empty first field), without
// copying.
class FieldCursor {
  public:
    explicit FieldCursor(std::string_view text) : text_(text) {}
    std::string_view next();

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool startsWith(std::string_view text, std::string_view prefix);

// Everything the block readers share.
struct ReadState {
    GameFileReader& reader;
    World& world;
    const Game002Options& options;
    std::string mark175;  // the UTF-8 text of code 175 in the file's code page
    LoadCounts stored;    // elements stored so far per table
    // The first index of each lower-case name among the records read so far.
    FlatNameIndex objectDefs;
    FlatNameIndex looks;
    FlatNameIndex rooms;

    // The text with every code-175 character turned back into ";".
    std::string restoreSemicolons(std::string_view text) const;
};

// The table's next record for a block, counted in `stored`; once the table is full,
// nullptr with the block's `bodyLines` read over.
template <class T, int Limit>
T* takeRecord(Table<T, Limit>& table, int& stored, GameFileReader& reader, size_t bodyLines) {
    T* record = table.at(stored + 1);
    if (!record) {
        reader.skip(bodyLines);
        return nullptr;
    }
    ++stored;
    return record;
}

// Each block reader is called with the header line just read and reads the rest of its block.
void readItem(ReadState& s, std::string_view header);
void readObjectDef(ReadState& s, std::string_view header);
void readLook(ReadState& s, std::string_view header);
void readCharacter(ReadState& s, std::string_view header);
// True when it has read one line past the room (the line that ended its objects), which the
// caller must examine as the next header; false at the end of the file.
bool readRoom(ReadState& s, std::string_view header);

}  // namespace qm::game002

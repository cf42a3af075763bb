#pragma once

#include <cstddef>
#include <string_view>

#include "script/script_state.h"
#include "world/types.h"

namespace qm {

// A reading cursor over a list of lines taken as one continuous character sequence: line 1
// column 1 up to the end of line 1, then line 2 column 1, and so on. A line break contributes no
// character and empty lines are passed over. Positions are 1-based (line, column); once the last
// character has been passed the position is (number of lines + 1, 1).
//
// A consuming cursor reads a queue through its entry 1: passing the end of entry 1 deletes that
// entry, and the column starts again at 1 in the next one (the action and enter/exit streams).
class CharSequence {
  public:
    // Reads `lines` from `pos`. The list must outlive the cursor and not change while it is used.
    CharSequence(const TStringList& lines, StreamPos pos);

    // Reads `queue` from `column` of its entry 1, deleting entries as they are passed.
    static CharSequence consuming(TStringList& queue, int column);

    bool atEnd() const { return line_ >= lines_->size(); }
    // The character at the position; only when !atEnd().
    char peek() const { return (*lines_)[line_][column_]; }
    // Moves one character on.
    void advance() { advanceInLine(1); }

    // What is left of the current line from the position (empty at the end).
    std::string_view restOfLine() const;
    // Moves `count` characters on within the current line (count <= restOfLine().size());
    // reaching the end of the line moves to the next one.
    void advanceInLine(std::size_t count);

    StreamPos position() const;
    void setPosition(StreamPos pos);

    // The character at `pos`, or 0 when `pos` lies outside the text.
    char charAt(StreamPos pos) const;

  private:
    CharSequence(TStringList& queue);
    void settle();

    const TStringList* lines_;
    TStringList* queue_ = nullptr;  // set for a consuming cursor (same list as lines_)
    std::size_t line_ = 0;          // 0-based
    std::size_t column_ = 0;        // 0-based
};

}  // namespace qm

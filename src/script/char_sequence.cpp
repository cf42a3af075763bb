/*
 * Walks a list of lines as one run of characters, in place or by eating a queue from the front.
 * Every move ends in settle, which keeps the cursor on a real character or at the end, as peek
 * requires.
 */
#include "script/char_sequence.h"

namespace qm {

namespace {

std::size_t toIndex(int32_t oneBased) {
    return oneBased > 1 ? static_cast<std::size_t>(oneBased - 1) : 0;
}

}  // namespace

CharSequence::CharSequence(const TStringList& lines, StreamPos pos) : lines_(&lines) {
    setPosition(pos);
}

// Leaves the cursor unsettled; consuming calls setPosition at once, which skips empty leading
// entries.
CharSequence::CharSequence(TStringList& queue) : lines_(&queue), queue_(&queue) {}

CharSequence CharSequence::consuming(TStringList& queue, int column) {
    CharSequence seq(queue);
    seq.setPosition({1, column});
    return seq;
}

std::string_view CharSequence::restOfLine() const {
    if (atEnd()) return {};
    return std::string_view((*lines_)[line_]).substr(column_);
}

void CharSequence::advanceInLine(std::size_t count) {
    column_ += count;
    settle();
}

StreamPos CharSequence::position() const {
    return {static_cast<int32_t>(line_ + 1), static_cast<int32_t>(column_ + 1)};
}

void CharSequence::setPosition(StreamPos pos) {
    // A queue is read only through its first entry, so the requested line is ignored.
    line_ = queue_ ? 0 : toIndex(pos.line);
    column_ = toIndex(pos.column);
    settle();
}

char CharSequence::charAt(StreamPos pos) const {
    if (pos.line < 1 || pos.column < 1) return 0;
    std::size_t line = static_cast<std::size_t>(pos.line - 1);
    std::size_t column = static_cast<std::size_t>(pos.column - 1);
    if (line >= lines_->size() || column >= (*lines_)[line].size()) return 0;
    return (*lines_)[line][column];
}

// Moves a position past the end of its line to the start of the next non-empty line (deleting
// the passed entries of a queue).
void CharSequence::settle() {
    while (line_ < lines_->size() && column_ >= (*lines_)[line_].size()) {
        if (queue_) {
            // line_ stays 0 because the next entry moves to the front; an emptied queue thus
            // satisfies atEnd.
            queue_->erase(queue_->begin());
        } else {
            ++line_;
        }
        column_ = 0;
    }
}

}  // namespace qm

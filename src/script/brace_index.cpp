#include "script/brace_index.h"

#include <algorithm>
#include <vector>

namespace qm {

void buildBraceIndex(BraceIndex& index, const TStringList& lines) {
    index = BraceIndex{};
    int used = 0;
    // Open braces waiting for their "}": the entry number, or 0 for a brace not indexed.
    std::vector<int> open;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        for (std::size_t c = 0; c < line.size(); ++c) {
            StreamPos pos{static_cast<int32_t>(l + 1), static_cast<int32_t>(c + 1)};
            if (line[c] == '{') {
                int entry = 0;
                if (c > 0 && used < kBraceIndexSize) {
                    entry = ++used;
                    index[entry].open = pos;
                }
                open.push_back(entry);
            } else if (line[c] == '}' && !open.empty()) {
                if (open.back() != 0) index[open.back()].close = pos;
                open.pop_back();
            }
        }
    }
}

const BracePair* findIndexedBrace(const BraceIndex& index, StreamPos open) {
    // Used entries form a prefix in reading order; unused ones (column 0) sort after them.
    auto before = [](const BracePair& entry, StreamPos pos) {
        if (entry.open.column == 0) return false;
        return entry.open.line != pos.line ? entry.open.line < pos.line
                                           : entry.open.column < pos.column;
    };
    const BracePair* it = std::lower_bound(index.begin(), index.end(), open, before);
    if (it == index.end() || !(it->open == open) || it->close.column == 0) return nullptr;
    return it;
}

}  // namespace qm

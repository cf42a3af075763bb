/*
 * Reads the file once from top to bottom: two lines are skipped, the cursor table is filled, then
 * lines are matched against block headers. A matching block reader consumes the rest of its block,
 * so the loop next sees a line after it. The readers share one ReadState, whose name indexes grow
 * as blocks are read, so a lookup finds only records that came earlier.
 */
#include "data/game002.h"

#include "data/game002_blocks.h"
#include "world/cursor_rules.h"

namespace qm {

namespace game002 {

std::string_view FieldCursor::next() {
    // The first character of a field is taken unless it is the separator that ended the
    // previous one; then the field runs up to the next ";".
    size_t start = pos_;
    // For "a; b ;;c" the calls give "a", "b", an empty field and "c"; later calls start on the
    // separator where the last one stopped, or at the end, where the result stays empty.
    if (pos_ < text_.size()) {
        if (text_[pos_] == ';') ++start;
        ++pos_;
    }
    while (pos_ < text_.size() && text_[pos_] != ';')
        ++pos_;
    std::string_view field = start < pos_ ? text_.substr(start, pos_ - start) : std::string_view();
    size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    field.remove_prefix(first);
    field = field.substr(0, 9999);
    return field.substr(0, field.find_last_not_of(' ') + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string ReadState::restoreSemicolons(std::string_view text) const {
    // An empty mark would match at every position without moving forward, so the loop below would
    // never end; the text is then returned unchanged.
    size_t at = mark175.empty() ? std::string_view::npos : text.find(mark175);
    if (at == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (; at != std::string_view::npos; at = text.find(mark175, from)) {
        out.append(text.substr(from, at - from));
        out += ';';
        from = at + mark175.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace game002

namespace {

using game002::ReadState;
using game002::startsWith;

void readCursors(GameFileReader& reader, Rmouse& mouse) {
    for (int c = 1; c <= kMaxCursors; ++c) {
        int last = 0;
        for (int f = 1; f <= kCursorFrames; ++f) {
            mouse.frame[c][f] = reader.next();
            // The count is the last filled frame, gaps included: images in frames 1 and 3 give 3,
            // no images give 0.
            if (!mouse.frame[c][f].empty()) last = f;
        }
        mouse.commands[c] = reader.nextInt();
        mouse.animspeed[c] = reader.nextInt();
        mouse.clickpoint[c].x = reader.nextInt();
        mouse.clickpoint[c].y = reader.nextInt();
        mouse.itempoint[c].x = reader.nextInt();
        mouse.itempoint[c].y = reader.nextInt();
        mouse.ani_step[c] = 1;
        mouse.ani_pos[c] = 1;
        mouse.ani_count[c] = last;
    }
}

}  // namespace

void readGame002(GameFileReader& reader, World& world, LoadCounts& counts,
                 const Game002Options& options) {
    ReadState s{reader, world, options, toUtf8("\xAF", options.codepage), {}, {}, {}, {}};

    reader.skip(2);
    readCursors(reader, world.mouse);
    world.mouse.currentbefehl = 1;
    world.mouse.rightclick =
        rightClickMode(world.mouse, options.verbCoinOn && options.coinOnRightClick);

    // Every pass consumes at least the header line, so the loop always ends.
    bool pending = false;  // a room has read the next header already
    // pending is tested before atEnd() because the header a room has read ahead may be the last
    // line of the file.
    while (pending || !reader.atEnd()) {
        std::string_view header = pending ? reader.current() : reader.next();
        pending = false;
        // None of these prefixes begins another, so the order of the tests does not matter.
        if (startsWith(header, "//Item")) {
            game002::readItem(s, header);
        } else if (startsWith(header, "//Object")) {
            game002::readObjectDef(s, header);
        } else if (startsWith(header, "//Character")) {
            game002::readLook(s, header);
        } else if (startsWith(header, "//Rcharacter")) {
            game002::readCharacter(s, header);
        } else if (startsWith(header, "//Room")) {
            pending = game002::readRoom(s, header);
        }
        // Any other line is skipped.
    }

    // Copied only after the whole file is read; when a reader throws, counts keeps its earlier
    // values.
    counts.items = s.stored.items;
    counts.objects = s.stored.objects;
    counts.looks = s.stored.looks;
    counts.characters = s.stored.characters;
    counts.rooms = s.stored.rooms;
}

}  // namespace qm

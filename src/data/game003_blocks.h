#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "util/text.h"

#include "data/block_file.h"
#include "data/game_file_reader.h"
#include "data/name_index.h"
#include "world/types.h"
#include "world/world.h"

namespace qm {

// Moves a block's body lines to the end of `target` (or drops them when null).
void appendBody(TStringList* target, TStringList& body);

// `text` with A..Z lowered, into `out`; element names are stored this way.

// The first and last index of every name of a table, built once, so that a file naming many
// elements does not scan the tables for each. Answers equal the linear scans from index 1;
// empty names (free records) never match. The index copies the names: it answers for the
// names the table had when it was built.
template <class T, int Limit, class NameOf>
FlatNameIndex indexOfNames(const Table<T, Limit>& table, NameOf nameOf) {
    FlatNameIndex index;
    index.reserve(static_cast<std::size_t>(table.extent()));
    for (auto [i, r] : table.records())
        index.add(nameOf(r), i);
    return index;
}

// The element lookups of game.003 and game.006 by names as written in a header: the lookups
// that take a raw name lower-case it first. Each index is built on first use. The names of the
// tables must not change while this is in use.
class ElementLookups {
  public:
    explicit ElementLookups(const World& world) : world_(world) {}

    int roomFirst(std::string_view rawName);
    int roomFirstExact(std::string_view name);  // compared as written
    int roomLast(std::string_view rawName);
    int item(std::string_view rawName);
    int character(std::string_view rawInstance);
    int cutscene(std::string_view rawName);
    int roomObject(int room, std::string_view rawInstance);

  private:
    const FlatNameIndex& rooms();
    const std::string& lowered(std::string_view rawName);

    const World& world_;
    std::string key_;
    std::optional<FlatNameIndex> rooms_;
    std::optional<FlatNameIndex> items_;
    std::optional<FlatNameIndex> chars_;
    std::optional<FlatNameIndex> cutscenes_;
    std::map<int, FlatNameIndex> roomObjects_;
    int lastRoom_ = 0;
    const FlatNameIndex* lastRoomObjects_ = nullptr;  // the index of lastRoom_
};

// The target of an "//Object obj;room" header (characters 10..): the room is the last with
// that name, the object the first of that name in it. Null when either is missing.
Rroomobj* findObjectOfHeader(std::string_view header, World& world, ElementLookups& lookups);

}  // namespace qm

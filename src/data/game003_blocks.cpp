#include "data/game003_blocks.h"

#include <iterator>

#include "util/args.h"

namespace qm {

namespace {

const auto kName = [](const auto& r) -> const std::string& { return r.name; };
const auto kInstance = [](const auto& r) -> const std::string& { return r.instance; };

}  // namespace

bool isBlockHeader(std::string_view line) {
    return line.starts_with("//");
}

void readBlockBody(GameFileReader& reader, TStringList* target) {
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        if (isBlockHeader(line)) return;
        if (target && !line.empty()) target->emplace_back(line);
    }
    reader.next();  // past the end: the current line is empty and ends the file's loop
}

int NameIndex::first(std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view key) { return e.name < key; });
    return it != entries_.end() && it->name == name ? it->index : -1;
}

int NameIndex::last(std::string_view name) const {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), name,
                               [](std::string_view key, const Entry& e) { return key < e.name; });
    return it != entries_.begin() && std::prev(it)->name == name ? std::prev(it)->index : -1;
}

const std::string& ElementLookups::lowered(std::string_view rawName) {
    lowerAsciiInto(rawName, key_);
    return key_;
}

const NameIndex& ElementLookups::rooms() {
    if (!rooms_) rooms_ = NameIndex::of(world_.rooms, kName);
    return *rooms_;
}

int ElementLookups::roomFirst(std::string_view rawName) {
    return rooms().first(lowered(rawName));
}

int ElementLookups::roomFirstExact(std::string_view name) {
    return rooms().first(name);
}

int ElementLookups::roomLast(std::string_view rawName) {
    return rooms().last(lowered(rawName));
}

int ElementLookups::item(std::string_view rawName) {
    if (!items_) items_ = NameIndex::of(world_.items, kName);
    return items_->first(lowered(rawName));
}

int ElementLookups::character(std::string_view rawInstance) {
    if (!chars_) chars_ = NameIndex::of(world_.chars, kInstance);
    return chars_->first(lowered(rawInstance));
}

int ElementLookups::cutscene(std::string_view rawName) {
    if (!cutscenes_) cutscenes_ = NameIndex::of(world_.cutscenes, kName);
    return cutscenes_->first(lowered(rawName));
}

int ElementLookups::roomObject(int room, std::string_view rawInstance) {
    auto it = roomObjects_.find(room);
    if (it == roomObjects_.end()) {
        it = roomObjects_.emplace(room, NameIndex::of(world_.rooms.get(room).objekt, kInstance))
                 .first;
    }
    return it->second.first(lowered(rawInstance));
}

Rroomobj* findObjectOfHeader(std::string_view header, World& world, ElementLookups& lookups) {
    const std::string names = charsFrom(header, 10);
    const int room = lookups.roomLast(ArgField(names, 2));
    if (room < 1) return nullptr;
    const int object = lookups.roomObject(room, ArgField(names, 1));
    if (object < 1) return nullptr;
    return world.rooms.at(room)->objekt.at(object);
}

}  // namespace qm

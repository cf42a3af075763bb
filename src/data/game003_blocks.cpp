#include "data/game003_blocks.h"

#include <iterator>

#include "data/game002_blocks.h"

namespace qm {

namespace {

const auto kName = [](const auto& r) -> const std::string& { return r.name; };
const auto kInstance = [](const auto& r) -> const std::string& { return r.instance; };

}  // namespace

void appendBody(TStringList* target, TStringList& body) {
    if (!target || body.empty()) return;
    if (target->empty()) {
        *target = std::move(body);
        return;
    }
    target->reserve(target->size() + body.size());
    std::move(body.begin(), body.end(), std::back_inserter(*target));
    body.clear();
}

// The result refers to key_, which the next call overwrites, so use it before another lookup.
const std::string& ElementLookups::lowered(std::string_view rawName) {
    lowerAsciiInto(rawName, key_);
    return key_;
}

const FlatNameIndex& ElementLookups::rooms() {
    if (!rooms_) rooms_ = indexOfNames(world_.rooms, kName);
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
    if (!items_) items_ = indexOfNames(world_.items, kName);
    return items_->first(lowered(rawName));
}

int ElementLookups::character(std::string_view rawInstance) {
    if (!chars_) chars_ = indexOfNames(world_.chars, kInstance);
    return chars_->first(lowered(rawInstance));
}

// The names are copied on the first call, so the scripts must be named by then.
int ElementLookups::cutscene(std::string_view rawName) {
    if (!cutscenes_) cutscenes_ = indexOfNames(world_.cutscenes, kName);
    return cutscenes_->first(lowered(rawName));
}

int ElementLookups::roomObject(int room, std::string_view rawInstance) {
    // The objects of a room mostly follow one another in a file.
    if (room != lastRoom_ || !lastRoomObjects_) {
        auto it = roomObjects_.find(room);
        if (it == roomObjects_.end()) {
            // Map nodes do not move when others are added, so lastRoomObjects_ stays valid as more
            // rooms are indexed.
            it = roomObjects_.emplace(room, indexOfNames(world_.rooms.get(room).objekt, kInstance))
                     .first;
        }
        lastRoom_ = room;
        lastRoomObjects_ = &it->second;
    }
    return lastRoomObjects_->first(lowered(rawInstance));
}

// "//Object " is nine characters long, so "//Object Lamp;Hall" gives the fields "Lamp" and "Hall",
// in that order.
Rroomobj* findObjectOfHeader(std::string_view header, World& world, ElementLookups& lookups) {
    game002::FieldCursor fields(header.size() >= 10 ? header.substr(9) : std::string_view());
    const std::string_view objectName = fields.next();
    const int room = lookups.roomLast(fields.next());
    if (room < 1) return nullptr;
    const int object = lookups.roomObject(room, objectName);
    if (object < 1) return nullptr;
    return world.rooms.at(room)->objekt.at(object);
}

}  // namespace qm

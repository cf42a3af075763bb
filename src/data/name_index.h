#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The first and last index added under each name: an open-addressing hash for the readers that
// look up many element names in one file. The index keeps the names in one text of its own, so
// a lookup reads only the index's memory, never the records the names came from. Empty names
// are never added and never found.
class FlatNameIndex {
  public:
    // Room for `count` names without growing.
    void reserve(std::size_t count) {
        if (count * 2 > slots_.size()) rehash(count * 2);
    }

    // Records `index` under `name`: its first index when new, else its last.
    void add(std::string_view name, int index) {
        if (name.empty()) return;
        if ((used_ + 1) * 2 > slots_.size()) rehash(std::max<std::size_t>(16, slots_.size() * 2));
        Slot& slot = slotOf(name);
        if (slot.first < 0) {
            slot = {static_cast<std::uint32_t>(names_.size()),
                    static_cast<std::uint32_t>(name.size()), index, index};
            names_.append(name);
            ++used_;
        } else {
            slot.last = index;
        }
    }

    // The first or last index added under `name`; -1 when none.
    int first(std::string_view name) const {
        const Slot* slot = find(name);
        return slot ? slot->first : -1;
    }
    int last(std::string_view name) const {
        const Slot* slot = find(name);
        return slot ? slot->last : -1;
    }

  private:
    struct Slot {
        std::uint32_t offset = 0;  // of the name in names_
        std::uint32_t size = 0;
        int first = -1;  // -1: a free slot
        int last = -1;
    };

    std::string_view nameOf(const Slot& slot) const {
        return std::string_view(names_).substr(slot.offset, slot.size);
    }

    static std::size_t hash(std::string_view name) {
        // FNV-1a: element names are short.
        std::uint64_t h = 14695981039346656037ull;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    // The slot holding `name`, or the free slot where it belongs.
    Slot& slotOf(std::string_view name) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.first < 0 || nameOf(slot) == name) return slot;
        }
    }

    const Slot* find(std::string_view name) const {
        if (name.empty() || slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.first < 0) return nullptr;
            if (nameOf(slot) == name) return &slot;
        }
    }

    void rehash(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.first >= 0) slotOf(nameOf(slot)) = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half used
    std::string names_;        // every name added, one after another
    std::size_t used_ = 0;
};

}  // namespace qm

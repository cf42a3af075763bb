#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/table.h"

namespace qm {

// Remembers where names were last found in a table, so the scripts' repeated lookups of the same
// variables skip the scan. A remembered index is used only while its record still carries the
// name; anything else is looked up by the scan, which decides. A name can only move to a lower
// index than the remembered one when records are written in bulk (a reset, a load, a save read
// back): those call clear().
class NameCache {
  public:
    // The same index findByName gives.
    template <class T, int Limit, class NameOf>
    int find(const Table<T, Limit>& table, std::string_view key, NameOf name) {
        if (key.empty()) return -1;
        const std::uint64_t h = hash(key);
        const std::size_t at = slotOf(key, h);
        const bool known = at < slots_.size() && slots_[at].used;
        if (known) {
            const T* r = table.stored(slots_[at].index);
            if (r && name(*r) == key) return slots_[at].index;
        }
        const int i = findByName(table, key, name);
        if (i >= 1) {
            remember(key, i);
        } else if (known) {
            erase(at);
        }
        return i;
    }

    // A record at `index` has just been given the name, which no record carried before.
    void remember(std::string_view key, int index) {
        if (key.empty()) return;
        if ((count_ + 1) * 4 > slots_.size() * 3) grow();
        const std::uint64_t h = hash(key);
        std::size_t at = slotOf(key, h);
        if (!slots_[at].used) {
            slots_[at] = {std::string(key), h, index, true};
            ++count_;
        } else {
            slots_[at].index = index;
        }
    }

    void clear() {
        slots_.clear();
        count_ = 0;
    }

  private:
    struct Slot {
        std::string key;
        std::uint64_t hash = 0;
        int index = 0;
        bool used = false;
    };

    // FNV-1a: the names are a few letters long, where it beats the general string hash.
    static std::uint64_t hash(std::string_view s) noexcept {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        return h;
    }

    // The slot holding `key`, or the free slot where it would go (open addressing, linear
    // probing, a power-of-two number of slots); the end when there are no slots yet.
    std::size_t slotOf(std::string_view key, std::uint64_t h) const {
        if (slots_.empty()) return 0;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.used || (slot.hash == h && slot.key == key)) return at;
        }
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (Slot& slot : old) {
            if (!slot.used) continue;
            const std::size_t at = slotOf(slot.key, slot.hash);
            slots_[at] = std::move(slot);
        }
    }

    // Removes a slot and moves later ones of its probe run back, so that no search stops early.
    void erase(std::size_t at) {
        const std::size_t mask = slots_.size() - 1;
        slots_[at] = Slot{};
        --count_;
        for (std::size_t next = (at + 1) & mask; slots_[next].used; next = (next + 1) & mask) {
            const std::size_t home = slots_[next].hash & mask;
            // The slot may move into the hole when its home lies at or before the hole on the
            // way round from its home to where it is.
            const bool movable = ((next - home) & mask) >= ((next - at) & mask);
            if (movable) {
                slots_[at] = std::move(slots_[next]);
                slots_[next] = Slot{};
                at = next;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace qm

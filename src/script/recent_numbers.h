#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/script_records.h"

namespace qm {

// The recently-set cache of number variables: kRecentNumbers entries, newest first (index 0),
// oldest last. Kept as a ring, so entering a name moves no entry: the oldest one's place and text
// buffer become the newest.
class RecentNumbers {
  public:
    static constexpr std::size_t kSize = kRecentNumbers;

    template <class Ring, class Entry>
    class Iterator {
      public:
        Iterator(Ring* ring, std::size_t i) : ring_(ring), i_(i) {}
        Entry& operator*() const { return (*ring_)[i_]; }
        Entry* operator->() const { return &(*ring_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        Ring* ring_;
        std::size_t i_;
    };
    using iterator = Iterator<RecentNumbers, Rrecentnum>;
    using const_iterator = Iterator<const RecentNumbers, const Rrecentnum>;

    // Entries changed through these are seen again by the lookups.
    Rrecentnum& operator[](std::size_t i) {
        stale_ = true;
        return slots_[(head_ + i) % kSize];
    }
    const Rrecentnum& operator[](std::size_t i) const { return slots_[(head_ + i) % kSize]; }
    Rrecentnum& front() { return (*this)[0]; }
    const Rrecentnum& front() const { return (*this)[0]; }
    Rrecentnum& back() { return (*this)[kSize - 1]; }
    const Rrecentnum& back() const { return (*this)[kSize - 1]; }
    static constexpr std::size_t size() { return kSize; }

    iterator begin() {
        stale_ = true;
        return {this, 0};
    }
    iterator end() { return {this, kSize}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kSize}; }

    // The first entry, newest first, that carries `name` and for which `match` is true;
    // nullptr when none is. Most entries are passed over by a single compare of a word made of
    // the name's length and first letters.
    template <class Match>
    const Rrecentnum* findNewestNamed(std::string_view name, Match match) const {
        if (stale_) {
            for (std::size_t i = 0; i < kSize; ++i)
                keys_[i] = keyOf(slots_[i].name);
            stale_ = false;
        }
        const uint64_t key = keyOf(name);
        const auto check = [&](std::size_t i) {
            return keys_[i] == key && slots_[i].name == name && match(slots_[i]);
        };
        for (std::size_t i = head_; i < kSize; ++i)
            if (check(i)) return &slots_[i];
        for (std::size_t i = 0; i < head_; ++i)
            if (check(i)) return &slots_[i];
        return nullptr;
    }

    // Makes the name the newest entry; the oldest drops out.
    void enter(std::string_view name, int32_t pos) {
        head_ = (head_ + kSize - 1) % kSize;
        slots_[head_].name.assign(name);
        slots_[head_].pos = pos;
        keys_[head_] = keyOf(name);
    }

  private:
    // The length in the top byte and up to seven first letters below it: equal names give
    // equal words.
    static uint64_t keyOf(std::string_view name) {
        uint64_t key = static_cast<uint64_t>(name.size() & 0xFF) << 56;
        for (std::size_t i = 0; i < name.size() && i < 7; ++i)
            key |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
        return key;
    }

    std::array<Rrecentnum, kSize> slots_;
    std::size_t head_ = 0;
    // Each entry's word, made again after the entries were open to change from outside.
    mutable std::array<uint64_t, kSize> keys_{};
    mutable bool stale_ = true;
};

}  // namespace qm

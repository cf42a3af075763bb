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

    Rrecentnum& operator[](std::size_t i) { return slots_[(head_ + i) % kSize]; }
    const Rrecentnum& operator[](std::size_t i) const { return slots_[(head_ + i) % kSize]; }
    Rrecentnum& front() { return (*this)[0]; }
    const Rrecentnum& front() const { return (*this)[0]; }
    Rrecentnum& back() { return (*this)[kSize - 1]; }
    const Rrecentnum& back() const { return (*this)[kSize - 1]; }
    static constexpr std::size_t size() { return kSize; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, kSize}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kSize}; }

    // The first entry, newest first, for which `match` is true; nullptr when none is.
    template <class Match>
    const Rrecentnum* findNewest(Match match) const {
        for (std::size_t i = head_; i < kSize; ++i)
            if (match(slots_[i])) return &slots_[i];
        for (std::size_t i = 0; i < head_; ++i)
            if (match(slots_[i])) return &slots_[i];
        return nullptr;
    }

    // Makes the name the newest entry; the oldest drops out.
    void enter(std::string_view name, int32_t pos) {
        head_ = (head_ + kSize - 1) % kSize;
        slots_[head_].name.assign(name);
        slots_[head_].pos = pos;
    }

  private:
    std::array<Rrecentnum, kSize> slots_;
    std::size_t head_ = 0;
};

}  // namespace qm

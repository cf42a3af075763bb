#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/limits.h"

namespace qm {

// One media list (images, sounds, music or movies): entries 1..15000, each a name as written
// in the game header and its file extension. An element's archive member is
// name + "." + endung. Storage grows with the entries written.
class Rmediaspeicher {
  public:
    struct Entry {
        std::string name;
        std::string endung;
    };

    static constexpr int kLimit = kMaxMediaEntries;
    static constexpr bool valid(int i) { return i >= 1 && i <= kLimit; }

    // Entry i; an empty entry for an index never written or outside 1..15000.
    const Entry& get(int i) const;
    const Entry& operator[](int i) const { return get(i); }
    // Sets entry i; false (nothing stored) outside 1..15000.
    bool set(int i, std::string name, std::string endung);
    // Stores after the highest entry written; false when the list is full.
    bool append(std::string name, std::string endung);
    // Highest index written (0 for an empty list).
    int count() const { return static_cast<int>(entries_.size()); }
    void clear() { entries_.clear(); }

    // First entry whose lower-cased name equals the lower-cased key; -1 when none.
    int find(std::string_view name) const;

  private:
    std::vector<Entry> entries_;
};

// The archive member of an image: the stored name, "." and the extension; "-1" when no entry
// of the image list has that name.
std::string ImageFileName(const Rmediaspeicher& images, std::string_view name);

// What to append to a sound's name to get its archive member: "." and the lower-cased
// extension; nullopt when no entry of the sound list has that name.
std::optional<std::string> soundExtension(const Rmediaspeicher& sounds, std::string_view name);

}  // namespace qm

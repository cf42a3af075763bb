#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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
        auto it = indices_.find(key);
        if (it != indices_.end()) {
            const T* r = table.stored(it->second);
            if (r && name(*r) == key) return it->second;
        }
        const int i = findByName(table, key, name);
        if (i >= 1) {
            remember(key, i);
        } else if (it != indices_.end()) {
            indices_.erase(it);
        }
        return i;
    }

    // A record at `index` has just been given the name, which no record carried before.
    void remember(std::string_view key, int index) {
        auto it = indices_.find(key);
        if (it != indices_.end()) {
            it->second = index;
        } else {
            indices_.emplace(std::string(key), index);
        }
    }

    void clear() { indices_.clear(); }

  private:
    // FNV-1a: the names are a few letters long, where it beats the general string hash.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            std::uint64_t h = 14695981039346656037ull;
            for (unsigned char c : s)
                h = (h ^ c) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> indices_;
};

}  // namespace qm

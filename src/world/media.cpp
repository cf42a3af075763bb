/*
 * Keeps media names and extensions in a 1-based list over a 0-based vector, and builds archive
 * member names from them. Searches ignore letter case, while stored names keep theirs.
 */
#include "world/media.h"

#include <utility>

#include "util/text.h"

namespace qm {

namespace {

// Folds only the stored side, so the key must already be lower case: stored "AB" matches "ab" but
// not "Ab".
bool equalsLower(std::string_view stored, std::string_view lowerKey) {
    if (stored.size() != lowerKey.size()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (lowerAscii(stored[i]) != lowerKey[i]) return false;
    }
    return true;
}

}  // namespace

const Rmediaspeicher::Entry& Rmediaspeicher::get(int i) const {
    static const Entry kEmpty{};
    if (i < 1 || i > count()) return kEmpty;
    return entries_[i - 1];
}

bool Rmediaspeicher::set(int i, std::string name, std::string endung) {
    if (!valid(i)) return false;
    // Skipped indices become empty entries: set(5) on an empty list makes count() 5, and append
    // then writes entry 6.
    if (i > count()) entries_.resize(i);
    entries_[i - 1] = Entry{std::move(name), std::move(endung)};
    return true;
}

bool Rmediaspeicher::append(std::string name, std::string endung) {
    return set(count() + 1, std::move(name), std::move(endung));
}

int Rmediaspeicher::find(std::string_view name) const {
    const std::string key = lowerAscii(name);
    // Without this check an empty key would match a skipped entry.
    if (key.empty()) return -1;
    for (int i = 1; i <= count(); ++i) {
        if (equalsLower(entries_[i - 1].name, key)) return i;
    }
    return -1;
}

std::string ImageFileName(const Rmediaspeicher& images, std::string_view name) {
    const int i = images.find(name);
    if (i < 0) return "-1";
    const auto& e = images.get(i);
    return e.name + "." + e.endung;
}

std::optional<std::string> soundExtension(const Rmediaspeicher& sounds, std::string_view name) {
    const int i = sounds.find(name);
    if (i < 0) return std::nullopt;
    return "." + lowerAscii(sounds.get(i).endung);
}

}  // namespace qm

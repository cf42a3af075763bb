#include "render/gl/pass_damage.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

// How far ahead an op is looked for when the passes part.
constexpr std::size_t kLookAhead = 8;
// Rectangles this close are joined: one draw over both costs less than two.
constexpr int kNear = 8;

bool sameOp(const PassOp& a, const PassOp& b) {
    return std::memcmp(&a, &b, sizeof(PassOp)) == 0;
}

// The same picture op drawn from a newer state of its source.
bool sameButSource(const PassOp& a, const PassOp& b) {
    if (a.kind != PassOp::Kind::Surface || b.kind != PassOp::Kind::Surface ||
        a.version == b.version)
        return false;
    PassOp x = a;
    x.version = b.version;
    return sameOp(x, b);
}

long long areaOf(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

bool near(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 + kNear && b.x0 <= a.x1 + kNear && a.y0 <= b.y1 + kNear &&
           b.y0 <= a.y1 + kNear;
}

}  // namespace

std::optional<std::vector<PixelRect>> passDamage(PassAreas before, PassAreas now,
                                                 const SourceChange& sourceChange) {
    const PassOps& b = before.ops;
    const PassOps& n = now.ops;
    if (b.empty() || n.empty() || !sameOp(b[0], n[0])) return std::nullopt;
    if (before.areas.size() != b.size() || now.areas.size() != n.size()) return std::nullopt;
    std::vector<PixelRect> damage;
    bool comparable = true;
    const auto lose = [&](const PassAreas& pass, std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (changesState(pass.ops[k])) comparable = false;
            damage.push_back(pass.areas[k]);
        }
    };
    std::size_t i = 1, j = 1;
    while (comparable && i < b.size() && j < n.size()) {
        if (sameOp(b[i], n[j])) {
            ++i, ++j;
            continue;
        }
        if (sameButSource(b[i], n[j])) {
            if (const std::optional<std::vector<PixelRect>> changed = sourceChange(b[i], n[j])) {
                const PixelRect reach = unite(before.areas[i], now.areas[j]);
                for (const PixelRect& c : *changed) {
                    damage.push_back(intersect(c, reach));
                }
            } else {
                damage.push_back(before.areas[i]);
                damage.push_back(now.areas[j]);
            }
            ++i, ++j;
            continue;
        }
        std::size_t put = 0, taken = 0;
        for (std::size_t k = 1; k <= kLookAhead && !put && !taken; ++k) {
            if (j + k < n.size() && sameOp(n[j + k], b[i])) put = k;
            if (i + k < b.size() && sameOp(b[i + k], n[j])) taken = k;
        }
        if (put) {
            lose(now, j, j + put);
            j += put;
        } else if (taken) {
            lose(before, i, i + taken);
            i += taken;
        } else {
            lose(before, i, i + 1);
            lose(now, j, j + 1);
            ++i, ++j;
        }
    }
    lose(before, i, b.size());
    lose(now, j, n.size());
    if (!comparable) return std::nullopt;
    std::erase_if(damage, [](const PixelRect& r) { return r.empty(); });
    return damage;
}

void mergeRects(std::vector<PixelRect>& rects, std::size_t most) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects.size() && !joined; ++a) {
            for (std::size_t c = a + 1; c < rects.size() && !joined; ++c) {
                if (!near(rects[a], rects[c])) continue;
                rects[a] = unite(rects[a], rects[c]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(c));
                joined = true;
            }
        }
    }
    while (rects.size() > most && rects.size() > 1) {
        std::size_t bestA = 0, bestC = 1;
        long long bestWaste = -1;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t c = a + 1; c < rects.size(); ++c) {
                const long long waste =
                    areaOf(unite(rects[a], rects[c])) - areaOf(rects[a]) - areaOf(rects[c]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a, bestC = c;
                }
            }
        }
        rects[bestA] = unite(rects[bestA], rects[bestC]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestC));
        // A joined rectangle may now overlap others.
        mergeRects(rects, rects.size());
    }
}

void DamageHistory::add(uint64_t version, const PixelRect& changed) {
    newest_ = count_ == 0 ? 0 : (newest_ + 1) % changes_.size();
    changes_[newest_].version = version;
    changes_[newest_].rects.assign(1, changed);
    count_ = std::min(count_ + 1, changes_.size());
}

void DamageHistory::setNewest(std::vector<PixelRect> changed) {
    if (count_ > 0) changes_[newest_].rects = std::move(changed);
}

std::optional<std::vector<PixelRect>> DamageHistory::since(uint64_t version,
                                                           uint64_t current) const {
    if (version > current) return std::nullopt;
    std::vector<PixelRect> all;
    uint64_t expected = current;
    std::size_t k = newest_;
    for (std::size_t seen = 0; expected > version; ++seen) {
        if (seen >= count_ || changes_[k].version != expected) return std::nullopt;
        all.insert(all.end(), changes_[k].rects.begin(), changes_[k].rects.end());
        --expected;
        k = (k + changes_.size() - 1) % changes_.size();
    }
    return all;
}

}  // namespace qm

#include <gtest/gtest.h>

#include <vector>

#include "render/gl/pass_damage.h"

namespace qm {
namespace {

bool covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (const PixelRect& m : rects) {
        if (m.x0 <= r.x0 && m.y0 <= r.y0 && m.x1 >= r.x1 && m.y1 >= r.y1) return true;
    }
    return false;
}

TEST(RenderPassDamage, MergedRectanglesStillCoverEveryOneAndStayFew) {
    const std::vector<PixelRect> input = {
        {0, 0, 10, 10},   {5, 5, 20, 20},  {200, 200, 210, 210}, {400, 0, 410, 5},
        {0, 300, 3, 303}, {30, 0, 40, 10}, {600, 600, 601, 601}, {100, 400, 150, 420},
        {8, 8, 9, 9},     {0, 0, 0, 50},  // empty
    };
    for (std::size_t most : {1u, 3u, 20u}) {
        SCOPED_TRACE(most);
        std::vector<PixelRect> merged = input;
        mergeRects(merged, most);
        EXPECT_LE(merged.size(), most);
        for (const PixelRect& r : input) {
            if (!r.empty()) {
                EXPECT_TRUE(covers(merged, r)) << r.x0 << "," << r.y0;
            }
        }
        for (std::size_t a = 0; a < merged.size(); ++a) {
            EXPECT_FALSE(merged[a].empty());
            for (std::size_t b = a + 1; b < merged.size(); ++b) {
                const PixelRect& p = merged[a];
                const PixelRect& q = merged[b];
                EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)
                    << "overlapping rectangles are drawn twice";
            }
        }
    }
}

// What changed since a version is known only while every change since is remembered.
TEST(RenderPassDamage, HistoryAnswersOnlyForChangesItStillHolds) {
    DamageHistory history;
    using Rects = std::vector<PixelRect>;
    EXPECT_EQ(history.since(0, 0), Rects{}) << "nothing changed";
    EXPECT_EQ(history.since(0, 1), std::nullopt) << "a change never recorded";
    for (int v = 1; v <= 6; ++v)
        history.add(static_cast<uint64_t>(v), {v, 0, v + 1, 1});
    history.setNewest({{6, 0, 7, 2}, {9, 9, 10, 10}});
    const struct Case {
        uint64_t since;
        std::optional<Rects> changed;  // newest first
    } cases[] = {
        {6, Rects{}},
        {5, Rects{{6, 0, 7, 2}, {9, 9, 10, 10}}},
        {3, Rects{{6, 0, 7, 2}, {9, 9, 10, 10}, {5, 0, 6, 1}, {4, 0, 5, 1}}},
        {2, Rects{{6, 0, 7, 2}, {9, 9, 10, 10}, {5, 0, 6, 1}, {4, 0, 5, 1}, {3, 0, 4, 1}}},
        {1, std::nullopt},  // only the last four changes are kept
        {7, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history.since(c.since, 6), c.changed) << c.since;
}

}  // namespace
}  // namespace qm

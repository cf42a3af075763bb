/*
 * Checks the one-based containers that hold world data: Table, Array1, FrameGrid and
 * TextSceneRows. They share a contract: an index outside the range is refused, and a place never
 * written reads as its default. Table makes a record when it is written through operator[], so the
 * tests read through a const reference, stored() or get() where no record may appear. FrameGrid
 * drops empty frames at the end of a state, which is why its stored length and frameCount are
 * checked apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "world/array1.h"
#include "world/frame.h"
#include "world/frame_grid.h"
#include "world/table.h"
#include "world/textmode.h"

namespace qm {
namespace {

// The default of 7 lets a test tell a properly constructed record from zeroed memory.
struct Named {
    std::string name;
    int value = 7;
};

using SmallTable = Table<Named, 5>;

TEST(WorldTable, UnwrittenRecordsReadAsDefaultWithoutAllocating) {
    SmallTable t;
    // The const reference selects the reading operator[], which hands out a default and makes no
    // record.
    const SmallTable& ct = t;
    EXPECT_EQ(ct[3].name, "");
    EXPECT_EQ(ct[3].value, 7);
    EXPECT_EQ(ct.stored(3), nullptr);
    EXPECT_EQ(t.extent(), 0);

    t[2].name = "two";
    // extent is the highest index made, not the number of records: only record 2 was written, yet
    // it gives 2.
    EXPECT_EQ(t.extent(), 2);
    EXPECT_EQ(ct[1].value, 7);
    EXPECT_EQ(ct[2].name, "two");
}

TEST(WorldTable, IndicesOutsideOneToLimitAreRefused) {
    SmallTable t;
    t[1].name = "one";
    t[5].name = "five";
    for (int bad : {0, -1, 6, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(t.at(bad), nullptr);
        EXPECT_EQ(std::as_const(t).at(bad), nullptr);
        // A write through operator[] lands in a scratch record, not in the table.
        t[bad].name = "stray";
        EXPECT_EQ(std::as_const(t)[bad].name, "");
        // The scratch record comes back blank on each access, so the "stray" written just above
        // doesn't show up in a later one.
        EXPECT_EQ(t[bad].name, "");
    }
    EXPECT_EQ(t.extent(), 5);
    EXPECT_EQ(std::as_const(t)[1].name, "one");
    EXPECT_EQ(std::as_const(t)[5].name, "five");
    EXPECT_NE(t.at(5), nullptr);
}

TEST(WorldTable, RecordsStayInPlaceWhileTheTableGrows) {
    Table<Named, 1000> t;
    Named& first = t[1];
    first.name = "first";
    for (int i = 2; i <= 1000; ++i)
        t[i].name = "n" + std::to_string(i);
    // Callers may hold a reference while other records are added; storage that moved its records
    // on growth would leave first dangling.
    EXPECT_EQ(&first, t.at(1));
    EXPECT_EQ(first.name, "first");
}

TEST(WorldTable, RecordsVisitsAllocatedRecordsInOrderAndThoseAddedOnTheWay) {
    SmallTable t;
    t[2].name = "two";
    t[4].name = "four";
    std::vector<std::pair<int, std::string>> seen;
    // The pair is taken by value, but its second part refers to the record itself, so assigning to
    // record changes the table.
    for (auto [i, record] : t.records()) {
        seen.emplace_back(i, record.name);
        record.value = i * 10;            // writes reach the table
        if (i == 4) t[5].name = "added";  // the loop sees a record made while it runs
    }
    const std::vector<std::pair<int, std::string>> expected{{2, "two"}, {4, "four"}, {5, "added"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(t.get(4).value, 40);
    EXPECT_EQ(t.stored(3), nullptr);  // the gap stays unallocated

    const SmallTable& ct = t;
    int count = 0;
    for (auto [i, record] : ct.records())
        count += record.name.empty() ? 0 : i;
    // Summing the indices catches a skipped or repeated record: only 2, 4 and 5 together give 11.
    EXPECT_EQ(count, 2 + 4 + 5);
    // With no record made, the iteration starts at its end and a loop body would not run.
    EXPECT_EQ(SmallTable{}.records().begin() == std::default_sentinel, true);
}

TEST(WorldTable, CopiesAreIndependent) {
    SmallTable a;
    a[2].name = "a";
    SmallTable b = a;
    b[2].name = "b";
    b[4].name = "new";
    EXPECT_EQ(a.get(2).name, "a");
    // Record 4 was made in b only, so the extent of a stays at 2.
    EXPECT_EQ(a.extent(), 2);
    EXPECT_EQ(b.get(2).name, "b");
}

TEST(WorldArray1, IsOneBasedAndRefusesOtherIndices) {
    Array1<int, 3> a = Array1<int, 3>::filled(255);
    a[1] = 1;
    a[3] = 3;
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[2], 255);
    EXPECT_EQ(a[3], 3);
    a[0] = 99;
    a[4] = 99;
    // Reading outside the range gives 0, neither the 99 just written nor the fill value 255.
    EXPECT_EQ(std::as_const(a)[0], 0);
    EXPECT_EQ(std::as_const(a)[4], 0);
    EXPECT_EQ(a.at(0), nullptr);
    EXPECT_EQ(a.at(4), nullptr);
    int sum = 0;
    for (int v : a)
        sum += v;
    // Iteration covers exactly the three elements, 259 in total; a stray 99 would show in the sum.
    EXPECT_EQ(sum, 1 + 255 + 3);
}

TEST(WorldFrameGrid, StoresOnlyUpToTheLastFrameWithContent) {
    FrameGrid<Rframe, 10, 30> grid;
    // Writing every frame of a state the way a file lists them: only frame 4 has content.
    for (int f = 1; f <= 30; ++f) {
        Rframe fr;
        if (f == 4) fr.image1 = "door";
        ASSERT_TRUE(grid.set(2, f, fr));
    }
    // Frames 5 to 30 were set but empty, so they are not kept. Frames 1 to 3 are empty too but lie
    // before frame 4 and count towards the stored length.
    EXPECT_EQ(grid.stored(2), 4);
    EXPECT_EQ(grid.stored(1), 0);
    EXPECT_EQ(grid.get(2, 4).image1, "door");
    // Frame 30 lies past the stored ones, so get() falls back to a default frame, whose image
    // number is kImageUnresolved.
    EXPECT_EQ(grid.get(2, 30).image1num, kImageUnresolved);
    EXPECT_EQ(frameCount(grid, 2), 4);
    EXPECT_EQ(frameCount(grid, 1), 0);

    // Clearing the last frame shrinks the state back.
    grid.set(2, 4, Rframe{});
    // Shrinking passes over the empty frames 1 to 3 as well, so the length falls from 4 to 0, not
    // to 3.
    EXPECT_EQ(grid.stored(2), 0);
}

TEST(WorldFrameGrid, FrameCountSeesEachKindOfContent) {
    struct Case {
        const char* what;
        Rframe frame;
    };
    Rframe image1, image2, script, rectOnly;
    image1.image1 = "a";
    image2.image2 = "b";
    script.skriptzeile = "playsound (x)";
    rectOnly.x2 = 40;
    const Case cases[] = {{"image1", image1}, {"image2", image2}, {"script", script}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameGrid<Rframe, 10, 30> grid;
        grid.set(1, 7, c.frame);
        grid.set(1, 9, rectOnly);  // a rectangle alone does not make a frame count
        // Frame 9 is kept and can be read back, but the count ends at the last frame with an image
        // or script, 7.
        EXPECT_EQ(frameCount(grid, 1), 7);
        EXPECT_EQ(grid.get(1, 9).x2, 40);
    }
}

TEST(WorldFrameGrid, RefusesFramesOutsideTheGrid) {
    FrameGrid<RItemFrame, 10, 25> grid;
    // Spelling out the first std::pair lets the compiler deduce the type of the whole list.
    for (auto [s, f] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 26}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << s << "," << f);
        EXPECT_FALSE(grid.set(s, f, RItemFrame{"x", ""}));
        EXPECT_EQ(grid.at(s, f), nullptr);
        EXPECT_EQ(grid.get(s, f).image1, "");
    }
    ASSERT_NE(grid.at(10, 25), nullptr);
    // at() gives a writable frame even where nothing was set before, and content written through
    // it counts: the result is 25.
    grid.at(10, 25)->image2 = "last";
    EXPECT_EQ(frameCount(grid, 10), 25);
}

TEST(WorldTextSceneRows, StartNotShownAndKeepScriptsApart) {
    TextSceneRows rows;
    EXPECT_EQ(rows.get(1, 1, 1), TextSceneRows::kNotShown);
    EXPECT_EQ(rows.get(5000, 9, 9), TextSceneRows::kNotShown);
    // The last row of script 7 and the first of script 8 are neighbours, so a slip in the index
    // arithmetic would make them collide.
    ASSERT_TRUE(rows.set(7, 9, 9, 1));
    ASSERT_TRUE(rows.set(8, 1, 1, 0));
    EXPECT_EQ(rows.get(7, 9, 9), 1);
    EXPECT_EQ(rows.get(8, 1, 1), 0);
    EXPECT_EQ(rows.get(7, 9, 8), TextSceneRows::kNotShown);

    // Each triple breaks one bound: scripts run from 1 to 5000, the other two numbers from 1 to 9.
    for (auto [s, l, r] : {std::tuple{0, 1, 1}, {5001, 1, 1}, {1, 0, 1}, {1, 10, 1}, {1, 1, 10}}) {
        EXPECT_FALSE(rows.set(s, l, r, 1));
    }

    rows.resetScript(7);
    EXPECT_EQ(rows.get(7, 9, 9), TextSceneRows::kNotShown);
    EXPECT_EQ(rows.get(8, 1, 1), 0);
}

}  // namespace
}  // namespace qm

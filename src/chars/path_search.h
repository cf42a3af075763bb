#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "chars/search_grid.h"
#include "world/types.h"

namespace qm {

struct Engine;

// How a planning run ended.
enum class PathOutcome {
    Planned,         // a route to the destination
    NewDestination,  // the destination is blocked: `destination` is a free cell to stop at
    Failed,          // planning gave up; `destination` is the segment start it reached
    FailedEnclosed,  // as Failed, because the start side is enclosed by a closed outline
};

struct PathPlan {
    PathOutcome outcome = PathOutcome::Failed;
    // Planned: the (clamped) destination; otherwise the cell the character is to stop at.
    TPoint destination;
    // Planned only: the intermediate waypoints in walking order, the first one to head for
    // first.
    std::vector<TPoint> waypoints;
};

// True when a straight walk from `from` reaches `to` on `grid`: each move goes diagonally
// toward `to`, else vertically, else horizontally, into a free cell; the walk stops when none
// of the three is free.
bool straightWalkReaches(const SearchGrid& grid, TPoint from, TPoint to);

// Answers straightWalkReaches(grid, from, to) for one `from` and many `to` in constant time.
//
// Until the walk lines up with its target on one axis it moves the same way for every target
// in the same quadrant, so one walk per quadrant is recorded with the first step at which it
// reaches each column and row. From there on the walk is a straight run along the target's
// row or column, which per-row and per-column counts of blocked cells check at once.
class StraightReach {
  public:
    // Works on `grid`, which must not change while this object is used.
    void bind(const SearchGrid& grid);
    // Answers for walks from `from` (in range) from now on.
    void setSource(TPoint from);
    bool reaches(TPoint to);

  private:
    static constexpr int kWidth = SearchGrid::kMaxX - SearchGrid::kMinX + 1;
    static constexpr int kHeight = SearchGrid::kMaxY - SearchGrid::kMinY + 1;
    static constexpr int kMaxWalk = kWidth + kHeight;
    static constexpr int16_t kNever = INT16_MAX;

    // The walk of one quadrant: its cells, and the first step on each column and row.
    struct QuadrantWalk {
        std::array<TPoint, kMaxWalk> cells;
        std::array<int16_t, kWidth> firstOnColumn;
        std::array<int16_t, kHeight> firstOnRow;
    };

    void walkQuadrant(int q);
    bool columnFree(int x, int fromY, int toY);
    bool rowFree(int y, int fromX, int toX);

    const SearchGrid* grid_ = nullptr;
    TPoint from_;
    // Worked out on first use: blocked cells among the first k of each column (k = 0..kHeight)
    // and row (k = 0..kWidth), and the walk of each quadrant.
    std::array<uint8_t, kWidth*(kHeight + 1)> columnCounts_;
    std::array<uint8_t, kHeight*(kWidth + 1)> rowCounts_;
    std::array<bool, kWidth> columnReady_{};
    std::array<bool, kHeight> rowReady_{};
    std::array<QuadrantWalk, 4> walks_;
    std::array<bool, 4> walkReady_{};
};

// The line-and-wall-following planner. It walks the straight line to the destination; where
// the line crosses obstacles it traces their outline with four wall followers (two from the
// exit behind the obstacles, two from the hit point in front of them), joins the traces where
// two of them meet and heads for the farthest point of the joined route that a straight walk
// reaches. That repeats from each waypoint until the straight line is clear.
//
// The object keeps its scratch lists between runs, so a reused planner does not allocate.
class PathPlanner {
  public:
    // Plans from `start` to `destination` on `grid`. The destination is limited to the grid's
    // range and the start cell is marked free in `grid`.
    const PathPlan& plan(SearchGrid& grid, TPoint start, TPoint destination);

  private:
    // A wall follower, kept by flat grid index: position, direction (0 up .. 7 up-left,
    // clockwise: the direction number less one), turn (+2 or -2), winding count, steps taken,
    // the direction after its first step and its trace.
    static constexpr int kMaxFollowerSteps = 5000;
    struct Follower {
        int at = 0;
        int dir = 0;
        int turn = 2;
        int winding = 0;
        int steps = 0;
        int firstDir = 0;
        std::vector<int32_t> trace;
    };
    // The T followers' run from one exit point. Their moves depend only on the exit point and
    // its direction, so a run is kept for the whole search and replayed when a later segment
    // starts tracing from the same exit point.
    struct ExitRun {
        int cell = 0;  // flat index of the exit point
        int dir = 0;   // its direction number
        Follower t1;
        Follower t2;
        int closedAt = 0;  // T1's step count when it closed its outline; 0 while it has not
        int closedWinding = 0;
    };
    struct Exit {
        TPoint cell;
        int dir = 1;  // direction number 1..8
    };
    enum class Trace { Met, Failed, Enclosed };

    void lineWalk(const SearchGrid& grid, TPoint from, TPoint to);
    void adjustExits(const SearchGrid& grid);
    Trace traceAround(const SearchGrid& grid);
    static void resetFollower(Follower& f, TPoint pos, int dir, int turn);
    static bool moveFollower(const SearchGrid& grid, Follower& f);
    static bool closedLoop(const Follower& f);
    // True when a T and a U follower stand on the same cell; the joined route is then built.
    bool meet() {
        if (t1At_ != u1At_ && t1At_ != u2At_ && t2At_ != u1At_ && t2At_ != u2At_) return false;
        joinRoute();
        return true;
    }
    void joinRoute();
    ExitRun& exitRun(const Exit& exit);
    // One move of the T (U) followers of the current attempt: replayed from the run when it
    // has been made before, else worked out. False when the search ends there.
    bool advanceT(const SearchGrid& grid) {
        if (tSteps_ == run_->t1.steps && !extendT(grid)) return false;
        t1At_ = run_->t1.trace[tSteps_];
        t2At_ = run_->t2.trace[tSteps_];
        ++tSteps_;
        return true;
    }
    bool advanceU(const SearchGrid& grid, Trace& stop) {
        // The U followers start from the hit point whatever the exit point, so their moves are
        // the same in every attempt of a segment.
        if (uSteps_ == u1_.steps && !extendU(grid, stop)) return false;
        u1At_ = u1_.trace[uSteps_];
        u2At_ = u2_.trace[uSteps_];
        ++uSteps_;
        return true;
    }
    bool extendT(const SearchGrid& grid);
    bool extendU(const SearchGrid& grid, Trace& stop);
    bool chooseWaypoint(TPoint from, TPoint& waypoint);
    const PathPlan& finish(PathOutcome outcome, TPoint destination);

    PathPlan result_;
    // The current segment's line walk: the hit point, its direction and the exit points.
    bool hit_ = false;
    TPoint hitPoint_;
    int hitDir_ = 1;
    std::vector<Exit> exits_;
    // Runs from the exit points met in this search; the first exitRunCount_ are in use, the
    // rest are kept for their allocations.
    std::vector<ExitRun> exitRuns_;
    int exitRunCount_ = 0;
    // The current attempt: its exit run, the moves of the T and U followers so far and where
    // they stand.
    ExitRun* run_ = nullptr;
    Follower u1_, u2_;
    int tSteps_ = 0;
    int uSteps_ = 0;
    int t1At_ = 0;
    int t2At_ = 0;
    int u1At_ = 0;
    int u2At_ = 0;
    std::vector<int32_t> joined_;  // flat grid indices
    StraightReach reach_;
};

// Plans the route of character `slot` from `start` to `destination` in room `room` and stores
// it: `steps` (entry 1 the destination, entry `stepcount` the next waypoint) and `lastwalkto`.
// A blocked destination becomes the free cell to stop at (`walkto`, route of one entry,
// `lookto` dropped); a failed search leaves the character heading for the last planned
// waypoint, which becomes its `walkto`.
void pathSearch(Engine& engine, int slot, TPoint start, int room, TPoint destination);

}  // namespace qm

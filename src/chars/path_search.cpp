#include "chars/path_search.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/engine.h"
#include "world/limits.h"

namespace qm {

namespace {

constexpr int kNotStarted = 999;   // winding count of a follower that has not moved yet
constexpr int kTurnAttempts = 10;  // tries per follower move before it counts as stuck
constexpr int kMaxJoinedRoute = 5000;

// Direction numbers 1..8 clockwise from up; index 0 is unused.
constexpr std::array<int, 9> kDirX = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 9> kDirY = {0, -1, -1, 0, 1, 1, 1, 0, -1};

constexpr int wrapDir(int d) {
    return ((d - 1) % 8 + 8) % 8 + 1;
}

// The direction number of a unit step (dx, dy), each -1..1, not both 0.
constexpr int directionOf(int dx, int dy) {
    for (int d = 1; d <= 8; ++d) {
        if (kDirX[d] == dx && kDirY[d] == dy) return d;
    }
    return 0;
}

// A diagonal direction turned on clockwise to the next straight one.
constexpr int straightened(int d) {
    return d % 2 == 0 ? wrapDir(d + 1) : d;
}

constexpr int sign(int v) {
    return (v > 0) - (v < 0);
}

// Flat index offsets of the directions 0..7 (direction numbers 1..8).
constexpr std::array<int, 8> kDirOffset = {SearchGrid::offset(0, -1), SearchGrid::offset(1, -1),
                                           SearchGrid::offset(1, 0),  SearchGrid::offset(1, 1),
                                           SearchGrid::offset(0, 1),  SearchGrid::offset(-1, 1),
                                           SearchGrid::offset(-1, 0), SearchGrid::offset(-1, -1)};

}  // namespace

bool straightWalkReaches(const SearchGrid& grid, TPoint from, TPoint to) {
    if (!SearchGrid::inRange(from) || !SearchGrid::inRange(to)) return from == to;
    // Walked by flat index: every cell on the way lies in the box between the two ends.
    int at = SearchGrid::index(from);
    const int target = SearchGrid::index(to);
    int x = from.x;
    int y = from.y;
    while (at != target) {
        const int dx = sign(to.x - x);
        const int dy = sign(to.y - y);
        if (!grid.blockedAt(at + SearchGrid::offset(dx, dy))) {
            x += dx;
            y += dy;
        } else if (dy != 0 && !grid.blockedAt(at + SearchGrid::offset(0, dy))) {
            y += dy;
        } else if (dx != 0 && !grid.blockedAt(at + SearchGrid::offset(dx, 0))) {
            x += dx;
        } else {
            return false;
        }
        at = SearchGrid::index(x, y);
    }
    return true;
}

void StraightReach::bind(const SearchGrid& grid) {
    grid_ = &grid;
    columnReady_.fill(false);
    rowReady_.fill(false);
}

void StraightReach::setSource(TPoint from) {
    from_ = from;
    walkReady_.fill(false);
}

// The walk from the source toward quadrant q until it gets stuck: the same for every target
// that it has not yet lined up with.
void StraightReach::walkQuadrant(int q) {
    const int sx = (q & 1) ? 1 : -1;
    const int sy = (q & 2) ? 1 : -1;
    QuadrantWalk& walk = walks_[q];
    walk.firstOnColumn.fill(kNever);
    walk.firstOnRow.fill(kNever);
    TPoint at = from_;
    int atIndex = SearchGrid::index(from_);
    // Each move goes one cell toward the quadrant on at least one axis, so the walk ends at the
    // blocked border within kMaxWalk cells.
    for (int16_t step = 0;; ++step) {
        walk.cells[step] = at;
        int16_t& column = walk.firstOnColumn[at.x - SearchGrid::kMinX];
        if (column == kNever) column = step;
        int16_t& row = walk.firstOnRow[at.y - SearchGrid::kMinY];
        if (row == kNever) row = step;
        if (!grid_->blockedAt(atIndex + SearchGrid::offset(sx, sy))) {
            at = {at.x + sx, at.y + sy};
        } else if (!grid_->blockedAt(atIndex + SearchGrid::offset(0, sy))) {
            at.y += sy;
        } else if (!grid_->blockedAt(atIndex + SearchGrid::offset(sx, 0))) {
            at.x += sx;
        } else {
            break;
        }
        atIndex = SearchGrid::index(at);
    }
    walkReady_[q] = true;
}

// No blocked cell on column x after fromY up to and including toY.
bool StraightReach::columnFree(int x, int fromY, int toY) {
    const int column = x - SearchGrid::kMinX;
    uint8_t* counts = &columnCounts_[column * (kHeight + 1)];
    if (!columnReady_[column]) {
        counts[0] = 0;
        int at = SearchGrid::index(x, SearchGrid::kMinY);
        for (int y = 0; y < kHeight; ++y, at += SearchGrid::kStride)
            counts[y + 1] = static_cast<uint8_t>(counts[y] + (grid_->blockedAt(at) ? 1 : 0));
        columnReady_[column] = true;
    }
    const int a = fromY - SearchGrid::kMinY;
    const int b = toY - SearchGrid::kMinY;
    return toY > fromY ? counts[b + 1] == counts[a + 1] : counts[a] == counts[b];
}

// No blocked cell on row y after fromX up to and including toX.
bool StraightReach::rowFree(int y, int fromX, int toX) {
    const int row = y - SearchGrid::kMinY;
    uint8_t* counts = &rowCounts_[row * (kWidth + 1)];
    if (!rowReady_[row]) {
        counts[0] = 0;
        const int at = SearchGrid::index(SearchGrid::kMinX, y);
        for (int x = 0; x < kWidth; ++x)
            counts[x + 1] = static_cast<uint8_t>(counts[x] + (grid_->blockedAt(at + x) ? 1 : 0));
        rowReady_[row] = true;
    }
    const int a = fromX - SearchGrid::kMinX;
    const int b = toX - SearchGrid::kMinX;
    return toX > fromX ? counts[b + 1] == counts[a + 1] : counts[a] == counts[b];
}

bool StraightReach::reaches(TPoint to) {
    if (to == from_) return true;
    if (!SearchGrid::inRange(to)) return false;
    if (to.x == from_.x) return columnFree(to.x, from_.y, to.y);
    if (to.y == from_.y) return rowFree(to.y, from_.x, to.x);
    const int q = (to.x > from_.x ? 1 : 0) | (to.y > from_.y ? 2 : 0);
    if (!walkReady_[q]) walkQuadrant(q);
    const QuadrantWalk& walk = walks_[q];
    const int16_t step = std::min(walk.firstOnColumn[to.x - SearchGrid::kMinX],
                                  walk.firstOnRow[to.y - SearchGrid::kMinY]);
    if (step == kNever) return false;  // stuck before lining up
    const TPoint lined = walk.cells[step];
    if (lined == to) return true;
    if (lined.x == to.x) return columnFree(to.x, lined.y, to.y);
    return rowFree(to.y, lined.x, to.x);
}

void PathPlanner::resetFollower(Follower& f, TPoint pos, int dir, int turn) {
    f.at = SearchGrid::index(pos);
    f.dir = dir - 1;
    f.turn = turn;
    f.winding = kNotStarted;
    f.steps = 0;
    f.firstDir = 0;
    f.trace.clear();
}

// One move of a wall follower. It faces the wall in direction `dir`: where the cell ahead is
// free it steps in and turns back by `turn`; else it steps sideways (dir + turn) along the
// wall; else it turns by `turn` and tries again. The winding count follows the turns, from the
// second move on. False when it is stuck or has gone too far.
bool PathPlanner::moveFollower(const SearchGrid& grid, Follower& f) {
    const int turn = f.turn;
    const int half = turn / 2;
    int at = f.at;
    int dir = f.dir;
    int winding = 0;
    for (int attempt = 0;; ++attempt) {
        if (attempt == kTurnAttempts) return false;
        const int ahead = at + kDirOffset[dir];
        if (!grid.blockedAt(ahead)) {
            at = ahead;
            winding -= half;
            dir = (dir - turn) & 7;
            break;
        }
        const int side = (dir + turn) & 7;
        if (!grid.blockedAt(at + kDirOffset[side])) {
            at += kDirOffset[side];
            break;
        }
        winding += half;
        dir = side;
    }
    if (f.steps == kMaxFollowerSteps) return false;
    f.at = at;
    f.dir = dir;
    f.winding = f.winding == kNotStarted ? 0 : f.winding + winding;
    f.trace.push_back(at);
    if (++f.steps == 1) f.firstDir = dir;
    return true;
}

// Back on its first position with its first direction: the follower has gone round a closed
// outline.
bool PathPlanner::closedLoop(const Follower& f) {
    return f.steps > 1 && f.at == f.trace[0] && f.dir == f.firstDir;
}

void PathPlanner::lineWalk(const SearchGrid& grid, TPoint from, TPoint to) {
    hit_ = false;
    hitPoint_ = from;
    hitDir_ = 1;
    exits_.clear();
    bool inObstacle = false;
    // Every cell on the way lies in the box between the two ends, so within the grid's range.
    TPoint q = from;
    int at = SearchGrid::index(q);
    while (q != to) {
        const int dx = sign(to.x - q.x);
        const int dy = sign(to.y - q.y);
        if (!grid.blockedAt(at + SearchGrid::offset(dx, dy))) {
            q.x += dx;
            q.y += dy;
        } else if (dy != 0 && !grid.blockedAt(at + SearchGrid::offset(0, dy))) {
            q.y += dy;
        } else if (dx != 0 && !grid.blockedAt(at + SearchGrid::offset(dx, 0))) {
            q.x += dx;
        } else {
            if (!hit_) {
                hit_ = true;
                hitPoint_ = q;
                hitDir_ = straightened(directionOf(dx, dy));
            }
            inObstacle = true;
            q.x += dx;
            q.y += dy;
        }
        at = SearchGrid::index(q);
        if (inObstacle && !grid.blockedAt(at)) {
            inObstacle = false;
            exits_.push_back({q, straightened(wrapDir(directionOf(dx, dy) - 4))});
        }
    }
}

// Moves an exit point that sits diagonally next to a corner of the obstacle onto the row beside
// the corner, so the followers start flat against the wall.
void PathPlanner::adjustExits(const SearchGrid& grid) {
    for (Exit& e : exits_) {
        const int x = e.cell.x;
        const int y = e.cell.y;
        auto corner = [&](int dx, int dy) {
            return grid.blocked(x + dx, y + dy) && !grid.blocked(x + dx, y) &&
                   !grid.blocked(x, y + dy);
        };
        if (corner(1, 1)) {
            e.cell.y = y + 1;
        } else if (corner(1, -1) || corner(-1, -1)) {
            e.cell.y = y - 1;
        } else if (corner(-1, 1)) {
            e.cell.y = y + 1;
        }
    }
}

void PathPlanner::joinRoute() {
    // The last meeting pair in the order T1-U1, T1-U2, T2-U1, T2-U2 gives the route.
    const bool t2Meets = t2At_ == u1At_ || t2At_ == u2At_;
    const Follower& t = t2Meets ? run_->t2 : run_->t1;
    const Follower& u = (t2Meets ? t2At_ : t1At_) == u2At_ ? u2_ : u1_;
    joined_.clear();
    joined_.push_back(SearchGrid::index(hitPoint_));
    joined_.insert(joined_.end(), u.trace.begin(), u.trace.begin() + uSteps_);
    joined_.insert(joined_.end(), std::make_reverse_iterator(t.trace.begin() + tSteps_),
                   t.trace.rend());
}

PathPlanner::ExitRun& PathPlanner::exitRun(const Exit& exit) {
    const int cell = SearchGrid::index(exit.cell);
    for (int i = 0; i < exitRunCount_; ++i) {
        if (exitRuns_[i].cell == cell && exitRuns_[i].dir == exit.dir) return exitRuns_[i];
    }
    if (exitRunCount_ == static_cast<int>(exitRuns_.size())) exitRuns_.emplace_back();
    ExitRun& run = exitRuns_[exitRunCount_++];
    run.cell = cell;
    run.dir = exit.dir;
    resetFollower(run.t1, exit.cell, exit.dir, 2);
    resetFollower(run.t2, exit.cell, exit.dir, -2);
    run.closedAt = 0;
    run.closedWinding = 0;
    return run;
}

// The T followers' next move, when no earlier attempt from the same exit point has made it.
// Every attempt stops at the closing step, so a run is never moved beyond it.
bool PathPlanner::extendT(const SearchGrid& grid) {
    ExitRun& run = *run_;
    if (!moveFollower(grid, run.t1) || !moveFollower(grid, run.t2)) return false;
    if (closedLoop(run.t1)) {
        run.closedAt = run.t1.steps;
        run.closedWinding = run.t1.winding;
    }
    return true;
}

// The U followers' next move, when no earlier attempt of this segment has made it. A move that
// fails or closes the loop ends the search, so a replay never meets one.
bool PathPlanner::extendU(const SearchGrid& grid, Trace& stop) {
    if (!moveFollower(grid, u1_) || !moveFollower(grid, u2_)) {
        stop = Trace::Failed;
        return false;
    }
    // Round the inside of an outline enclosing the start: no way out.
    if (closedLoop(u1_) && u1_.winding > 0) {
        stop = Trace::Enclosed;
        return false;
    }
    return true;
}

PathPlanner::Trace PathPlanner::traceAround(const SearchGrid& grid) {
    const int lastExit = static_cast<int>(exits_.size());
    const int hit = SearchGrid::index(hitPoint_);
    resetFollower(u1_, hitPoint_, hitDir_, 2);
    resetFollower(u2_, hitPoint_, hitDir_, -2);
    for (int k = lastExit; k >= 1; --k) {
        run_ = &exitRun(exits_[k - 1]);
        tSteps_ = uSteps_ = 0;
        u1At_ = u2At_ = hit;
        for (;;) {
            if (!advanceT(grid)) return Trace::Failed;
            if (tSteps_ == run_->closedAt) {
                // Round the inside of an outline enclosing the destination: no way in.
                if (run_->closedWinding > 0 && k == lastExit) return Trace::Failed;
                break;  // round an island: try the exit point before it
            }
            if (meet()) break;
            if (Trace stop; !advanceU(grid, stop)) return stop;
            if (meet()) break;
        }
        if (!joined_.empty()) {
            return static_cast<int>(joined_.size()) > kMaxJoinedRoute ? Trace::Failed : Trace::Met;
        }
    }
    return Trace::Failed;  // stepped back before the first exit point
}

// The last point of the joined route that a straight walk from `from` reaches.
bool PathPlanner::chooseWaypoint(TPoint from, TPoint& waypoint) {
    reach_.setSource(from);
    for (auto it = joined_.rbegin(); it != joined_.rend(); ++it) {
        const TPoint cell = SearchGrid::cellAt(*it);
        if (reach_.reaches(cell)) {
            waypoint = cell;
            return true;
        }
    }
    return false;
}

const PathPlan& PathPlanner::finish(PathOutcome outcome, TPoint destination) {
    result_.outcome = outcome;
    result_.destination = destination;
    if (outcome != PathOutcome::Planned) result_.waypoints.clear();
    return result_;
}

const PathPlan& PathPlanner::plan(SearchGrid& grid, TPoint start, TPoint destination) {
    result_.waypoints.clear();
    exitRunCount_ = 0;
    const TPoint to{std::clamp(destination.x, SearchGrid::kMinX, SearchGrid::kMaxX),
                    std::clamp(destination.y, SearchGrid::kMinY, SearchGrid::kMaxY)};
    const bool destinationBlocked = grid.blocked(to);
    if (!SearchGrid::inRange(start)) return finish(PathOutcome::Failed, start);
    grid.setBlocked(start, false);

    bool reachBound = false;
    TPoint from = start;
    for (;;) {
        lineWalk(grid, from, to);
        if (destinationBlocked) {
            return finish(PathOutcome::NewDestination,
                          exits_.empty() ? hitPoint_ : exits_.back().cell);
        }
        if (exits_.empty()) return finish(PathOutcome::Planned, to);

        adjustExits(grid);
        joined_.clear();
        const Trace traced = traceAround(grid);
        if (traced != Trace::Met) {
            return finish(
                traced == Trace::Enclosed ? PathOutcome::FailedEnclosed : PathOutcome::Failed,
                from);
        }
        if (!reachBound) {
            reach_.bind(grid);  // the grid stays as it is from here on
            reachBound = true;
        }
        TPoint waypoint;
        if (!chooseWaypoint(from, waypoint) || waypoint == from) {
            return finish(PathOutcome::Failed, from);
        }
        // The route holds the destination and the waypoints in kPathSteps entries.
        if (static_cast<int>(result_.waypoints.size()) + 2 > kPathSteps) {
            return finish(PathOutcome::Failed, from);
        }
        result_.waypoints.push_back(waypoint);
        from = waypoint;
    }
}

void pathSearch(Engine& engine, int slot, TPoint start, int room, TPoint destination) {
    Rroomchar* c = engine.world.chars.at(slot);
    if (!c) return;
    SearchGrid grid;
    grid.build(engine.world, room, slot);
    auto planner = std::make_unique_for_overwrite<PathPlanner>();
    const PathPlan& plan = planner->plan(grid, start, destination);

    c->steps[1] = plan.destination;
    switch (plan.outcome) {
        case PathOutcome::Planned: {
            // Entry n is the first waypoint to head for.
            const int n = 1 + static_cast<int>(plan.waypoints.size());
            for (int i = 0; i + 1 < n; ++i)
                c->steps[n - i] = plan.waypoints[i];
            c->stepcount = n;
            c->lastwalkto = plan.destination;
            return;
        }
        case PathOutcome::NewDestination:
        case PathOutcome::Failed:
            c->lookto = kNoLookTo;
            break;
        case PathOutcome::FailedEnclosed:
            c->lookto = c->startdirection;
            break;
    }
    c->walkto = plan.destination;
    c->stepcount = 1;
}

}  // namespace qm

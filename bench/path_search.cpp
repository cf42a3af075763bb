// Speed of the path search on large fine-grid rooms (192 x 96 cells): an open room, a room
// strewn with islands, a spiral maze and a U-shaped trap with the start inside the cup.
//
//   build/bench_path_search [--benchmark_filter=REGEX]
//
// "Engine" runs the engine's search as the step decision does (search grid built from the
// room, route planned and stored in the character); "AStar" is a plain 8-neighbour A* on the
// same search grid, for comparison. The counter "cells" is the length of the route in cells
// walked (the engine's route is walked leg by leg with the straight-walk rule), and "reached"
// is 1 when the route ends at the destination.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "chars/path_search.h"
#include "chars/search_grid.h"
#include "game/engine.h"
#include "world/walkmap.h"

using namespace qm;

namespace {

struct Scene {
    const char* name;
    std::function<void(Walkmap&)> draw;
    TPoint start;
    TPoint destination;
};

void fill(Walkmap& map, int x1, int y1, int x2, int y2, bool blocked) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            map.setBlocked(x, y, blocked);
    }
}

void openRoom(Walkmap& map) {
    fill(map, 1, 1, Walkmap::kWidth, Walkmap::kHeight, false);
}

// Rows of 5 x 5 islands, every other row shifted by half a spacing.
void islands(Walkmap& map) {
    openRoom(map);
    for (int row = 0; row < 8; ++row) {
        const int y = 4 + row * 12;
        for (int x = 8 + (row % 2) * 7; x + 4 <= 186; x += 14)
            fill(map, x, y, x + 4, y + 4, true);
    }
}

// A wall winding inward with corridors five cells wide.
void spiral(Walkmap& map) {
    openRoom(map);
    constexpr int kGap = 6;
    int l = 10, t = 5, r = 181, b = 90;
    std::vector<TPoint> corners{{l, t}};
    while (r - l > 2 * kGap && b - t > 2 * kGap) {
        corners.push_back({r, t});
        corners.push_back({r, b});
        corners.push_back({l, b});
        corners.push_back({l, t + kGap});
        l += kGap;
        t += kGap;
        r -= kGap;
        b -= kGap;
    }
    for (std::size_t i = 1; i < corners.size(); ++i)
        fill(map, corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y, true);
}

// A cup open to the left; the start is deep inside it, the destination behind its back wall.
void uTrap(Walkmap& map) {
    openRoom(map);
    fill(map, 140, 10, 142, 86, true);
    fill(map, 40, 10, 142, 12, true);
    fill(map, 40, 84, 142, 86, true);
}

const Scene kScenes[] = {
    {"open", openRoom, {5, 5}, {188, 92}},
    {"islands", islands, {2, 42}, {191, 54}},
    {"spiral", spiral, {96, 48}, {3, 48}},
    {"utrap", uTrap, {120, 40}, {170, 50}},
};

// An engine with the scene's room (fine walkmap) and character "hero" in slot 1.
std::unique_ptr<Engine> makeEngine(const Scene& scene) {
    auto engine = std::make_unique<Engine>();
    engine->world.globals.GameHeight = 480;
    Rroom& room = engine->world.rooms[1];
    room.name = "bench";
    room.doppelwalkmap = true;
    scene.draw(room.walkmap);
    Rroomchar& hero = engine->world.chars[1];
    hero.instance = "hero";
    hero.iswhere = "bench";
    return engine;
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

// Cells walked from `from` to `to` by the straight-walk rule; -1 when the walk gets stuck.
int straightWalkLength(const SearchGrid& grid, TPoint from, TPoint to) {
    int moves = 0;
    while (from != to) {
        const int dx = sign(to.x - from.x);
        const int dy = sign(to.y - from.y);
        if (!grid.blocked(from.x + dx, from.y + dy)) {
            from = {from.x + dx, from.y + dy};
        } else if (dy != 0 && !grid.blocked(from.x, from.y + dy)) {
            from.y += dy;
        } else if (dx != 0 && !grid.blocked(from.x + dx, from.y)) {
            from.x += dx;
        } else {
            return -1;
        }
        ++moves;
    }
    return moves;
}

// A plain A*: 8 neighbours, each move costs 1, Chebyshev distance as the estimate. Returns the
// number of cells walked, or -1 when the destination cannot be reached.
class AStar {
  public:
    int search(const SearchGrid& grid, TPoint start, TPoint goal) {
        cost_.assign(SearchGrid::kCells, kUnseen);
        closed_.assign(SearchGrid::kCells, 0);
        std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
        const int from = SearchGrid::index(start);
        const int to = SearchGrid::index(goal);
        cost_[from] = 0;
        open.push({estimate(start, goal), 0, from, start});
        while (!open.empty()) {
            const Node node = open.top();
            open.pop();
            if (closed_[node.index]) continue;
            if (node.index == to) return node.cost;
            closed_[node.index] = 1;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int next = node.index + SearchGrid::offset(dx, dy);
                    if (grid.blockedAt(next) || closed_[next]) continue;
                    const int cost = node.cost + 1;
                    if (cost >= cost_[next]) continue;
                    cost_[next] = cost;
                    const TPoint p{node.cell.x + dx, node.cell.y + dy};
                    open.push({cost + estimate(p, goal), cost, next, p});
                }
            }
        }
        return -1;
    }

  private:
    static constexpr int kUnseen = 1 << 30;
    struct Node {
        int f;  // cost so far plus estimate
        int cost;
        int index;
        TPoint cell;
        // Lower f first; among equal f the deeper node first.
        bool operator>(const Node& o) const { return f != o.f ? f > o.f : cost < o.cost; }
    };
    static int estimate(TPoint a, TPoint b) {
        return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    }
    std::vector<int> cost_;
    std::vector<uint8_t> closed_;
};

void BM_Engine(benchmark::State& state, const Scene& scene) {
    auto engine = makeEngine(scene);
    Rroomchar& hero = engine->world.chars[1];
    for (auto _ : state) {
        hero.lastwalkto = {-1, -1};
        hero.walkto = scene.destination;
        pathSearch(*engine, 1, scene.start, 1, scene.destination);
        benchmark::DoNotOptimize(hero.stepcount);
    }
    // Walk the stored route leg by leg: entry n first, entry 1 last.
    SearchGrid grid;
    grid.build(engine->world, 1, 1);
    grid.setBlocked(scene.start, false);
    int cells = 0;
    TPoint at = scene.start;
    for (int i = hero.stepcount; i >= 1 && cells >= 0; --i) {
        const int leg = straightWalkLength(grid, at, hero.steps[i]);
        cells = leg < 0 ? -1 : cells + leg;
        at = hero.steps[i];
    }
    state.counters["cells"] = cells;
    state.counters["waypoints"] = hero.stepcount - 1;
    state.counters["reached"] = cells >= 0 && at == scene.destination ? 1 : 0;
}

void BM_AStar(benchmark::State& state, const Scene& scene) {
    auto engine = makeEngine(scene);
    SearchGrid grid;
    grid.build(engine->world, 1, 1);
    grid.setBlocked(scene.start, false);
    AStar astar;
    int cells = -1;
    for (auto _ : state) {
        cells = astar.search(grid, scene.start, scene.destination);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = cells;
    state.counters["reached"] = cells >= 0 ? 1 : 0;
}

}  // namespace

// Registered at start-up, one pair per scene, so that the route lengths of both searches stand
// next to each other in the table.
const bool kRegistered = [] {
    for (const Scene& scene : kScenes) {
        benchmark::RegisterBenchmark((std::string("Engine/") + scene.name).c_str(), BM_Engine,
                                     scene)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("AStar/") + scene.name).c_str(), BM_AStar, scene)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

BENCHMARK_MAIN();

#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "harness/harness_input.h"

namespace qm {

struct Engine;

// What the bot has done so far.
struct SoakBotCounts {
    int64_t actions = 0;
    int64_t clicks = 0;  // left clicks, on elements, rows and the floor
    int64_t rightClicks = 0;
    int64_t rowChoices = 0;  // clicks on an offered text-scene row
    int64_t saves = 0;
    int64_t loads = 0;
};

// Plays a game with random but plausible input for soak runs: pointer moves and clicks on what
// the mouse can find (objects, characters, items, the floor), right clicks, the wheel, keys,
// offered text-scene rows and now and then a save or load of slots 1 to 3. It decides from the
// engine state and hands out harness events, so its input takes the harness's path. Its own
// generator, seeded once, makes a run repeatable apart from the engine's random numbers.
class SoakBot {
  public:
    explicit SoakBot(uint32_t seed);

    // The events to apply before in-game tick `tick` (ticks asked for in order).
    std::vector<HarnessEvent> eventsBefore(const Engine& engine, int64_t tick);

    const SoakBotCounts& counts() const { return counts_; }

  private:
    struct Point {
        int x = 0;
        int y = 0;
    };

    void planAction(const Engine& engine, int64_t tick);
    void planClick(int64_t tick, Point at, const char* button, int times);
    // A random point in what the mouse can find, in an offered text-scene row, or anywhere on
    // the screen; targetPoint is the first of these or else the last.
    std::optional<Point> elementPoint(const Engine& engine);
    std::optional<Point> rowPoint(const Engine& engine);
    Point anyPoint(const Engine& engine);
    Point targetPoint(const Engine& engine);
    void add(int64_t tick, std::string name, std::string args);
    int between(int low, int high);

    std::mt19937 random_;
    std::deque<HarnessEvent> pending_;  // in tick order
    int64_t nextAction_ = 1;
    SoakBotCounts counts_;
};

}  // namespace qm

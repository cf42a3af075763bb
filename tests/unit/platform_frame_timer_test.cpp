#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_timer.h"

namespace qm {
namespace {

struct TimerRun {
    const char* name;
    double speed;
    std::vector<double> elapsedMs;  // one entry per rendered frame
    std::vector<int> ticks;         // ticks due after each frame
};

TEST(PlatformFrameTimer, AccumulatesTicksAndCapsEachFrameAtEight) {
    const TimerRun runs[] = {
        {"one tick per 20 ms frame", 50, {20, 20, 20}, {1, 1, 1}},
        {"fractions carry over", 50, {10, 10, 10, 10}, {0, 1, 0, 1}},
        {"uneven frames", 50, {30, 30, 5, 15}, {1, 2, 0, 1}},
        {"faster speed", 75, {20, 20}, {1, 2}},
        {"a long stall runs at most eight", 50, {1000, 20}, {8, 1}},
        {"skip speed runs eight per frame", 10000, {20, 1, 100}, {8, 8, 8}},
        {"speed below 1 counts as 1", 0.2, {600, 600}, {0, 1}},
        {"time going backwards adds nothing", 50, {-500, 20}, {0, 1}},
    };
    for (const TimerRun& r : runs) {
        FrameTimer timer;
        timer.setSpeed(r.speed);
        std::vector<int> got;
        for (double ms : r.elapsedMs)
            got.push_back(timer.framePassed(ms));
        EXPECT_EQ(got, r.ticks) << r.name;
    }
}

TEST(PlatformFrameTimer, DisabledTimerNeitherRunsNorSavesUpTicks) {
    FrameTimer timer;
    timer.enabled = false;
    EXPECT_EQ(timer.framePassed(1000), 0);
    timer.enabled = true;
    EXPECT_EQ(timer.framePassed(0), 0);
    EXPECT_EQ(timer.framePassed(20), 1);
}

TEST(PlatformFrameTimer, ThrottleSleepsForTheRestOfTheSlot) {
    const std::pair<double, double> cases[] = {{0, 20}, {5, 15}, {19.5, 0.5}, {20, 0}, {35, 0}};
    for (const auto& [used, sleep] : cases)
        EXPECT_DOUBLE_EQ(frameSleepMs(used), sleep) << used;
}

}  // namespace
}  // namespace qm

#pragma once

#include <cstdint>
#include <string_view>

#include "world/types.h"

namespace qm {

// Speed of a move that should arrive at once (level 0, an unknown level, a skipped cutscene, a
// duration below one millisecond), in pixels per tick.
inline constexpr double kInstantMoveSpeed = 9999.0;

// Pixels per tick of the move speed levels 0..9; kInstantMoveSpeed for any other text.
double moveSpeedOfLevel(std::string_view level);

// How a move toward a target runs: the pixels per tick, the per-axis factors that make both
// axes arrive together, the duration in milliseconds (0 for a speed-level move) and the ticks
// the move takes.
struct MovePlan {
    double movespeed = kInstantMoveSpeed;
    TPoint2 speedxy{1.0f, 1.0f};
    int32_t movetime = 0;
    int32_t ticks = 1;
};

// Plans a move from `from` to `to`. `speed` is the expanded speed argument: a level, or a
// duration when it ends in "ms" (any case). While a cutscene is skipped the move is instant
// and has no duration.
MovePlan planMove(TPoint2 from, TPoint to, std::string_view speed, bool skipping);

// One tick of a move: each axis goes toward the target by speed x its factor and lands exactly
// on it when that step would reach or pass it. True while the position is not yet the target.
bool stepTowardTarget(TPoint2& position, TPoint target, double speed, TPoint2 speedxy);

}  // namespace qm

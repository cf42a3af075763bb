/*
 * Turns a speed text into a plan once, then carries the move out tick by tick. The plan holds one
 * speed for the longer axis and a factor per axis that scales it. stepTowardTarget needs only
 * those two and the target, and it detects arrival by position, not by counting ticks.
 */
#include "game/object_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm {

namespace {

// Indexed by level: a higher level is slower.
constexpr std::array<double, 10> kLevelSpeeds = {kInstantMoveSpeed, 25, 21, 18, 15, 13, 9, 6, 3, 1};

// The duration of a speed text ending in "ms", or nothing for a level.
std::optional<double> durationOf(std::string_view speed) {
    const std::string lower = lowerAscii(trimBlanks(speed));
    if (!lower.ends_with("ms")) return std::nullopt;
    const std::string number = trimBlanks(std::string_view(lower).substr(0, lower.size() - 2));
    // A duration that is no number counts as none, which makes the move instant.
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // Leftover characters ("5x0ms"), an empty number and values such as "inf" all give 0.
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value))
        return 0.0;
    // The limit keeps planMove's conversions to int32_t in range.
    return std::clamp(value, -1e9, 1e9);
}

float stepAxis(float position, int32_t target, double step) {
    const double remaining = target - double{position};
    // Landing on the target itself prevents overshoot: from 0 to 10 with step 4 the positions are
    // 4, 8, 10.
    if (std::abs(remaining) <= step) return static_cast<float>(target);
    return static_cast<float>(position + std::copysign(step, remaining));
}

}  // namespace

double moveSpeedOfLevel(std::string_view level) {
    const std::optional<int32_t> n = parseWholeNumber(trimBlanks(level));
    if (!n || *n < 0 || *n >= static_cast<int32_t>(kLevelSpeeds.size())) return kInstantMoveSpeed;
    return kLevelSpeeds[static_cast<std::size_t>(*n)];
}

MovePlan planMove(TPoint2 from, TPoint to, std::string_view speed, bool skipping) {
    const double dx = std::abs(to.x - double{from.x});
    const double dy = std::abs(to.y - double{from.y});
    const double d = std::max(dx, dy);

    MovePlan plan;
    // From (0,0) to (100,50) the factors are 1 and 0.5. Without distance they stay 1, avoiding 0 /
    // 0.
    if (d > 0) plan.speedxy = {static_cast<float>(dx / d), static_cast<float>(dy / d)};

    if (const std::optional<double> duration = durationOf(speed)) {
        plan.movetime = skipping ? 0 : static_cast<int32_t>(*duration);
        // A skipped cutscene does not wait for its moves either.
        plan.movespeed = skipping || *duration < 1 ? kInstantMoveSpeed : d / (*duration / 20.0);
        // A tick counts as 20 ms: 100 pixels in "500ms" gives speed 4 and 25 + 1 ticks.
        plan.ticks = static_cast<int32_t>(std::max(0.0, std::trunc(*duration / 20.0))) + 1;
    } else {
        plan.movetime = 0;
        plan.movespeed = skipping ? kInstantMoveSpeed : moveSpeedOfLevel(speed);
        // 100 pixels at level 5 (13 per tick) gives 7 + 1 ticks; an instant move over 100 pixels
        // gives 1.
        plan.ticks = static_cast<int32_t>(roundHalfEven(d) / plan.movespeed) + 1;
    }
    return plan;
}

bool stepTowardTarget(TPoint2& position, TPoint target, double speed, TPoint2 speedxy) {
    position.x = stepAxis(position.x, target.x, speed * speedxy.x);
    position.y = stepAxis(position.y, target.y, speed * speedxy.y);
    // Exact comparison works because stepAxis returns this same converted target on arrival.
    return position.x != static_cast<float>(target.x) || position.y != static_cast<float>(target.y);
}

}  // namespace qm

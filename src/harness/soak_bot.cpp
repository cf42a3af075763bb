/*
 * Makes up random play as harness events, drawing every choice from one generator, so the same
 * seed and the same course of the game give the same input. eventsBefore is asked ahead of a tick
 * and hands out what is due from a queue; once the queue is empty and the pause is over,
 * planAction fills it with one new action. An action may spread over several ticks, and no other
 * starts until its last event is out. The bot only reads the engine; the caller applies the
 * events. Adding or reordering random draws changes the play of existing seeds.
 */
#include "harness/soak_bot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/engine.h"
#include "game/hover.h"
#include "game/text_scene_layout.h"

namespace qm {

namespace {

// Keys the bot presses, as the scripts name them.
constexpr const char* kKeys[] = {"SPACE",     "ESC", "ENTER", "LEFT", "UP", "RIGHT", "DOWN",
                                 "BACKSPACE", "F1",  "F5",    "A",    "S",  "1"};
// Saves and loads draw from the same slots 1..3, so a load may pick a slot the bot has not saved
// to.
constexpr int kSaveSlots = 3;
// The most ticks between the end of one action and the start of the next.
constexpr int kMaxPause = 8;
// How often a shown text-scene offer is answered rather than played around, in percent.
constexpr int kRowChoicePercent = 80;

enum class Action {
    ClickElement,
    ClickFloor,
    DoubleClick,
    RightClick,
    Move,
    Wheel,
    Key,
    Save,
    Load
};

// Weights are relative: an action's chance is its weight divided by the sum of the table, which
// planAction adds up itself.
struct WeightedAction {
    Action action;
    int weight;
};

// Mostly clicks; a save and a load about once in two hundred actions each.
constexpr WeightedAction kActions[] = {
    {Action::ClickElement, 72}, {Action::ClickFloor, 40}, {Action::DoubleClick, 8},
    {Action::RightClick, 20},   {Action::Move, 24},       {Action::Wheel, 12},
    {Action::Key, 22},          {Action::Save, 1},        {Action::Load, 1},
};

}  // namespace

SoakBot::SoakBot(uint32_t seed) : random_(seed) {}

// Both ends are included, and low must not exceed high; callers clamp sizes or check for empty
// lists first.
int SoakBot::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

// Appends without sorting, so an action has to add its events in rising tick order: eventsBefore
// looks only at the front. The line is 0 because no file line stands behind the event.
void SoakBot::add(int64_t tick, std::string name, std::string args) {
    pending_.push_back({static_cast<int>(tick), std::move(name), std::move(args), 0});
}

std::vector<HarnessEvent> SoakBot::eventsBefore(const Engine& engine, int64_t tick) {
    if (pending_.empty() && tick >= nextAction_) planAction(engine, tick);
    std::vector<HarnessEvent> due;
    while (!pending_.empty() && pending_.front().tick <= tick) {
        due.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    // The pause counts from the tick that hands out the action's last event. A click planned at
    // tick 100 ends with its release at 102, so the next action starts at 103 to 110.
    if (!due.empty() && pending_.empty()) nextAction_ = tick + between(1, kMaxPause);
    return due;
}

void SoakBot::planAction(const Engine& engine, int64_t tick) {
    ++counts_.actions;
    // The built-in menu: its question is answered "no", so that the bot never quits the game,
    // and the menu is closed again now and then, after some clicks in it.
    if (engine.tick.MenuOpen && (engine.menu.confirm || between(0, 1) == 0)) {
        // An open question is always answered; without one, half of the draws close the menu and
        // the rest fall through to ordinary play.
        if (engine.menu.confirm) {
            add(tick, "text", "n");
        } else {
            add(tick, "keydown", "ESC");
            add(tick + 1, "keyup", "ESC");
        }
        return;
    }
    // Rows are looked up first, so the percentage is drawn only while an offer is shown. The
    // remaining 20 percent go on to an ordinary action.
    if (auto row = rowPoint(engine); row && between(1, 100) <= kRowChoicePercent) {
        ++counts_.rowChoices;
        planClick(tick, *row, "left", 1);
        return;
    }
    int total = 0;
    for (const WeightedAction& a : kActions)
        total += a.weight;
    // Walks the table, taking off each weight passed. A pick of 100 is above 72, leaves 28, and 28
    // is within the next 40: ClickFloor. A pick never exceeds the total, so the loop always finds
    // an entry.
    int pick = between(1, total);
    Action action = kActions[0].action;
    for (const WeightedAction& a : kActions) {
        if (pick <= a.weight) {
            action = a.action;
            break;
        }
        pick -= a.weight;
    }
    switch (action) {
        case Action::ClickElement:
        case Action::DoubleClick:
            planClick(tick, targetPoint(engine), "left", action == Action::DoubleClick ? 2 : 1);
            break;
        case Action::ClickFloor:
            planClick(tick, anyPoint(engine), "left", 1);
            break;
        case Action::RightClick:
            // Half of the right clicks aim at an element, the other half at any point of the
            // screen.
            planClick(tick, between(0, 1) ? targetPoint(engine) : anyPoint(engine), "right", 1);
            break;
        case Action::Move: {
            const Point at = targetPoint(engine);
            add(tick, "mousemove", std::to_string(at.x) + " " + std::to_string(at.y));
            break;
        }
        case Action::Wheel:
            add(tick, "wheel", between(0, 1) ? "up" : "down");
            break;
        case Action::Key: {
            const char* key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
            add(tick, "keydown", key);
            // The key is held for 1 to 3 ticks.
            add(tick + between(1, 3), "keyup", key);
            break;
        }
        case Action::Save:
        case Action::Load: {
            const bool save = action == Action::Save;
            ++(save ? counts_.saves : counts_.loads);
            // Gives a script command such as "savegame (2)".
            add(tick, "exec",
                std::string(save ? "savegame" : "loadgame") + " (" +
                    std::to_string(between(1, kSaveSlots)) + ")");
            break;
        }
    }
}

// A move there, then press and release a tick apart, `times` times in a row.
void SoakBot::planClick(int64_t tick, Point at, const char* button, int times) {
    // Counted once per action, so a double click is one click here.
    ++(std::string_view(button) == "left" ? counts_.clicks : counts_.rightClicks);
    add(tick, "mousemove", std::to_string(at.x) + " " + std::to_string(at.y));
    for (int k = 0; k < times; ++k) {
        // For a double click planned at tick 10 the move is at 10, the presses at 11 and 13 and
        // the releases at 12 and 14.
        add(tick + 1 + 2 * k, "mousedown", button);
        add(tick + 2 + 2 * k, "mouseup", button);
    }
}

std::optional<SoakBot::Point> SoakBot::elementPoint(const Engine& engine) {
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    // The whole pixels strictly inside an area and on the screen.
    struct Pixels {
        int x0, y0, x1, y1;
    };
    std::vector<Pixels> targets;
    for (const ElementArea& a : elementAreas(engine)) {
        // An area from 10.0 to 20.0 gives pixels 11..19, and one from 10.5 to 20.5 gives 11..20.
        // Clamping to the screen cuts off what lies outside.
        const Pixels p{std::max(0, static_cast<int>(std::floor(a.left)) + 1),
                       std::max(0, static_cast<int>(std::floor(a.top)) + 1),
                       std::min(W - 1, static_cast<int>(std::ceil(a.right)) - 1),
                       std::min(H - 1, static_cast<int>(std::ceil(a.bottom)) - 1)};
        // Areas too thin to hold a whole pixel, or wholly off the screen, end with a reversed
        // range and are left out; between could not draw from it.
        if (p.x0 <= p.x1 && p.y0 <= p.y1) targets.push_back(p);
    }
    if (targets.empty()) return std::nullopt;
    // Each area is equally likely, whatever its size.
    const Pixels& t = targets[between(0, static_cast<int>(targets.size()) - 1)];
    // Braces fix the order of evaluation, so x is drawn before y and a seed plays the same with
    // any compiler's argument order.
    return Point{between(t.x0, t.x1), between(t.y0, t.y1)};
}

SoakBot::Point SoakBot::targetPoint(const Engine& engine) {
    // Falls back to the whole screen when no element can be hit.
    if (const std::optional<Point> at = elementPoint(engine)) return *at;
    return anyPoint(engine);
}

std::optional<SoakBot::Point> SoakBot::rowPoint(const Engine& engine) {
    const std::vector<TextSceneRowRect> rows = textSceneRowRects(engine);
    if (rows.empty()) return std::nullopt;
    const TextSceneRowRect& r = rows[between(0, static_cast<int>(rows.size()) - 1)];
    // A row at x 100 with width 50 gives 100..149; a width or height of 0 counts as 1, which keeps
    // the range valid.
    return Point{between(r.x, r.x + std::max(r.w, 1) - 1),
                 between(r.y, r.y + std::max(r.h, 1) - 1)};
}

SoakBot::Point SoakBot::anyPoint(const Engine& engine) {
    // A width of 640 gives 0..639, and a size of 0 yields pixel 0.
    return {between(0, std::max(engine.world.globals.GameWidth, 1) - 1),
            between(0, std::max(engine.world.globals.GameHeight, 1) - 1)};
}

}  // namespace qm

#include "script/commands/animations.h"

#include <optional>
#include <string>

#include "game/animation_player.h"
#include "game/engine.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

namespace {

bool isWait(const std::string& field) {
    return lowerAscii(field) == "wait";
}

// A numeric field: nothing when it is empty or "wait" (or cannot be read), else its value.
std::optional<int32_t> numberField(Engine& engine, const std::string& field) {
    if (field.empty() || isWait(field)) return std::nullopt;
    engine.script.CurrentReal = 0.0;
    return evaluateNumber(engine, field);
}

}  // namespace

void playanimation(Engine& engine, const Command& command) {
    const Rcutmode& cut = engine.script.cutmode;
    if (cut.incutscene && cut.jumpover) return;

    const std::string_view args = command.args;
    AnimationRequest request;
    request.name = lowerAscii(Expand(engine, ArgField(args, 1)));
    if (std::optional<int32_t> fps = numberField(engine, ArgField(args, 2))) request.fps = *fps;
    const std::string third = ArgField(args, 3);
    const std::string sixth = ArgField(args, 6);
    request.x = numberField(engine, third);
    request.y = numberField(engine, ArgField(args, 4));
    request.width = numberField(engine, ArgField(args, 5));
    request.height = numberField(engine, sixth);

    if (StartAnimation(engine, request) == 0) return;
    // At speed 0 the animation stands still, so "wait" does not hold the script.
    if (isWait(third) || isWait(sixth)) {
        if (int32_t ticks = AnimationTicks(engine); ticks > 0)
            setWaitOfRunningStream(engine, ticks);
    }
}

void stopanimation(Engine& engine, const Command&) {
    stopAnimation(engine);
}

}  // namespace qm::commands

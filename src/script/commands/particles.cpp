#include "script/commands/particles.h"

#include "game/engine.h"
#include "game/particles.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

void setparticles(Engine& engine, const Command& command) {
    auto number = [&](int n) {
        engine.script.CurrentReal = 0.0;
        return evaluateNumber(engine, ArgField(command.args, n)).value_or(0);
    };
    ParticleSettings settings{.object = lowerAscii(Expand(engine, ArgField(command.args, 1)))};
    settings.speed = number(2);
    settings.density = number(3);
    settings.angle = number(4);
    settings.spin = number(5);
    settings.variation = number(6);
    setParticles(engine, settings);
}

// The engine does not show particles yet: these commands change nothing.
void particleview(Engine&, const Command&) {}
void startparticles(Engine&, const Command&) {}
void stopparticles(Engine&, const Command&) {}

}  // namespace qm::commands

#include "script/commands/particles.h"

#include <optional>
#include <string>

#include "game/engine.h"
#include "game/particles.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

namespace {

bool fastMode(const Command& command) {
    return lowerAscii(command.args) == "fast";
}

}  // namespace

// Fields 2 to 6 are numbers relative to what the emitter holds (the density to the spawn
// interval). A field that is no number leaves the emitter as it is.
void setparticles(Engine& engine, const Command& command) {
    const ParticleEmitter& e = engine.particles.emitter;
    const int current[] = {e.speed, e.spawnInterval, e.angle, e.spin, e.variation};
    int values[5] = {};
    for (int n = 2; n <= 6; ++n) {
        engine.script.CurrentReal = current[n - 2];
        const std::optional<int> value = evaluateNumber(engine, ArgField(command.args, n));
        if (!value) return;
        values[n - 2] = *value;
    }
    setParticles(engine, {.object = lowerAscii(Expand(engine, ArgField(command.args, 1))),
                          .speed = values[0],
                          .density = values[1],
                          .angle = values[2],
                          .spin = values[3],
                          .variation = values[4]});
}

// A view by name or as one digit; anything else is ignored.
void particleview(Engine& engine, const Command& command) {
    std::string view = lowerAscii(Expand(engine, command.args));
    if (view == "front") view = "1";
    if (view == "behindfront") view = "2";
    if (view == "behindmiddle") view = "3";
    if (view == "back") view = "4";
    if (view.size() != 1 || view[0] < '0' || view[0] > '9') return;
    setParticleView(engine, view[0] - '0');
}

void startparticles(Engine& engine, const Command& command) {
    startParticles(engine, fastMode(command));
}

void stopparticles(Engine& engine, const Command& command) {
    stopParticles(engine, fastMode(command));
}

}  // namespace qm::commands

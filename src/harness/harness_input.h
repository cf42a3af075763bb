#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct Engine;
struct RenderState;

// One scripted input event of a headless run: applied before in-game tick `tick`.
struct HarnessEvent {
    int tick = 0;
    std::string name;  // mousemove, mousedown, keydown, exec, ...
    std::string args;  // the rest of the line
    int line = 0;
};

struct HarnessInput {
    std::vector<HarnessEvent> events;  // in tick order (stable for equal ticks)
    std::string error;                 // set when the file could not be read or parsed
};

// Reads "TICK EVENT ARGS" lines; empty lines and lines starting with "#" are skipped.
HarnessInput readHarnessInput(const std::filesystem::path& file);

// Applies one event to the engine; a screenshot composes the frames drawn with `render`. False
// when the event name is unknown.
bool applyHarnessEvent(Engine& engine, const RenderState& render, const HarnessEvent& event);

}  // namespace qm

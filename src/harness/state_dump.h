#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace qm {

struct Engine;

// The play state as JSON, for the headless harness and tests. Keys are stable; new subsystems add
// their own.
nlohmann::json stateDump(const Engine& engine);

// Writes stateDump to a file (through the safe writer); false on failure.
bool writeStateDump(const Engine& engine, const std::filesystem::path& file);

}  // namespace qm

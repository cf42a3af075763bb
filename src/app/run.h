#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/exit_codes.h"

namespace qm {

struct Engine;

inline constexpr const char* kVersionBanner = "Quillmire Gameengine Version 3.1.2";

// The whole engine process behind main(): command line, start-up, play, shutdown.
int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs `body` (start-up and play) and returns its exit code. An exception that escapes it is
// reported on `err` and ends with exit code 1. Either way the engine then shuts down in order:
// the running marker and the work folder are removed.
int runWithOrderlyShutdown(Engine& engine, const std::function<int()>& body, std::ostream& err);

}  // namespace qm

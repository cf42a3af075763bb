#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "harness/exit_codes.h"

namespace qm {

inline constexpr const char* kVersionBanner = "Quillmire Gameengine Version 3.1.2";

// The whole engine process behind main(): command line, start-up, play, shutdown.
int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qm {

// Exit codes of the engine process.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;       // the game could not be started
inline constexpr int kExitUsage = 2;         // the command line is wrong
inline constexpr int kExitSignalBase = 128;  // + the signal that stopped a run before the game ran

inline constexpr const char* kVersionBanner = "Quillmire Gameengine Version 3.1.2";

// The whole engine process behind main(): command line, start-up, play, shutdown.
int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm

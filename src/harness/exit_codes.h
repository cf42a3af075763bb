#pragma once

namespace qm {

// Exit codes of the engine process, the same for a windowed and a headless run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;       // the game could not be started
inline constexpr int kExitUsage = 2;         // the command line is wrong
inline constexpr int kExitSignalBase = 128;  // + the signal that stopped a run before the game ran

}  // namespace qm

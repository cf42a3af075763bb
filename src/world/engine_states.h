#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace qm {

// Where the engine is in its life: starting, loading the game in steps, running it, closing.
enum class EngineState : uint8_t {
    prepreloading,
    preloading,
    loading,
    isloading,
    loadingdone,
    ingame,
    closing,
};

// How much of the current room is visible: none, fading in, all of it, fading out.
enum class ScreenState : uint8_t {
    leer,
    fadein,
    voll,
    fadeout,
};

// The states by the names the game uses for them, as state dumps show them. Parsing is exact
// (lower case) and refuses every other text.
std::string_view toText(EngineState state);
std::string_view toText(ScreenState state);
std::optional<EngineState> parseEngineState(std::string_view text);
std::optional<ScreenState> parseScreenState(std::string_view text);

std::ostream& operator<<(std::ostream& out, EngineState state);
std::ostream& operator<<(std::ostream& out, ScreenState state);

}  // namespace qm

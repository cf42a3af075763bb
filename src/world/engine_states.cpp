/*
 * Converts both state enums to text and back through one table each, in which a name's position is
 * the enumerator's numeric value. toText indexes the table, the parsers search it, and the stream
 * operators print what toText returns.
 */
#include "world/engine_states.h"

#include <array>
#include <ostream>

namespace qm {

namespace {

constexpr std::array<std::string_view, 7> kEngineStateTexts = {
    "prepreloading", "preloading", "loading", "isloading", "loadingdone", "ingame", "closing"};
constexpr std::array<std::string_view, 4> kScreenStateTexts = {"leer", "fadein", "voll",
                                                                "fadeout"};

// The size is checked against the last enumerator, not the order: a state inserted before closing
// without its text fails to compile, but two swapped texts pass.
static_assert(kEngineStateTexts.size() == static_cast<std::size_t>(EngineState::closing) + 1);
static_assert(kScreenStateTexts.size() == static_cast<std::size_t>(ScreenState::fadeout) + 1);

template <typename State, std::size_t N>
std::optional<State> parseState(const std::array<std::string_view, N>& texts,
                                std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i] == text) return static_cast<State>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view toText(EngineState state) {
    // at() throws std::out_of_range for a value cast from outside the enum, such as 7.
    return kEngineStateTexts.at(static_cast<std::size_t>(state));
}

std::string_view toText(ScreenState state) {
    return kScreenStateTexts.at(static_cast<std::size_t>(state));
}

std::optional<EngineState> parseEngineState(std::string_view text) {
    return parseState<EngineState>(kEngineStateTexts, text);
}

std::optional<ScreenState> parseScreenState(std::string_view text) {
    return parseState<ScreenState>(kScreenStateTexts, text);
}

std::ostream& operator<<(std::ostream& out, EngineState state) {
    return out << toText(state);
}

std::ostream& operator<<(std::ostream& out, ScreenState state) {
    return out << toText(state);
}

}  // namespace qm

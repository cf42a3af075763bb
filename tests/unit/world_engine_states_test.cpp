/*
 * Checks the conversion between the two state enums and their texts in both directions. Parsing
 * takes the exact text only and returns nullopt for anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "world/engine_states.h"

namespace qm {
namespace {

TEST(EngineStates, EveryStateRoundTripsThroughItsText) {
    // Each pair is checked both ways, so a text that is written can also be read back. A new state
    // needs a line here to be covered.
    const std::pair<EngineState, std::string_view> engineStates[] = {
        {EngineState::prepreloading, "prepreloading"},
        {EngineState::preloading, "preloading"},
        {EngineState::loading, "loading"},
        {EngineState::isloading, "isloading"},
        {EngineState::loadingdone, "loadingdone"},
        {EngineState::ingame, "ingame"},
        {EngineState::closing, "closing"},
    };
    for (const auto& [state, text] : engineStates) {
        EXPECT_EQ(toText(state), text);
        EXPECT_EQ(parseEngineState(text), state) << text;
    }
    const std::pair<ScreenState, std::string_view> screenStates[] = {
        {ScreenState::leer, "leer"},
        {ScreenState::fadein, "fadein"},
        {ScreenState::voll, "voll"},
        {ScreenState::fadeout, "fadeout"},
    };
    for (const auto& [state, text] : screenStates) {
        EXPECT_EQ(toText(state), text);
        EXPECT_EQ(parseScreenState(text), state) << text;
    }
}

TEST(EngineStates, OtherTextsAreRefused) {
    // Case, a trailing blank and shortened words all count as different texts. "voll" belongs to
    // the other enum and is refused here, just as "ingame" is below.
    for (std::string_view text : {"", "Ingame", "ingame ", "load", "voll", "none"})
        EXPECT_EQ(parseEngineState(text), std::nullopt) << '"' << text << '"';
    for (std::string_view text : {"", "Voll", "fade", "leer\n", "ingame"})
        EXPECT_EQ(parseScreenState(text), std::nullopt) << '"' << text << '"';
}

TEST(EngineStates, PrintByName) {
    // GoogleTest prints values this way in failure messages, so a failed comparison shows the
    // state's name.
    EXPECT_EQ(testing::PrintToString(EngineState::isloading), "isloading");
    EXPECT_EQ(testing::PrintToString(ScreenState::fadeout), "fadeout");
}

}  // namespace
}  // namespace qm

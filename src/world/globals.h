#pragma once

#include <cstdint>
#include <string>

#include "world/engine_states.h"

namespace qm {

// The game-wide values every part of the engine reads, with their start values.
struct WorldGlobals {
    std::string GameTitle;  // game.nfo line 1
    int32_t GameWidth = 0;  // game resolution in pixels
    int32_t GameHeight = 0;
    int32_t currentRoom = -1;  // index of the room being shown
    std::string focusCharacter = "none";
    std::string previousFocus = "none";
    qm::EngineState EngineState = qm::EngineState::prepreloading;
    std::string LoadStatusText;
    std::string startCutscene;  // the script that runs first
    std::string mainScript;     // name of the main script
    int32_t mainScriptIndex = -1;
    int32_t currentLanguage = 0;  // 0 = base language
    std::string AnyRoom;          // room whose objects stay active over every room
    int32_t AnyRoomIndex = -1;
};

}  // namespace qm

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/limits.h"
#include "world/types.h"

namespace qm {

// Switch state of every text-scene row: per named script (1..5000), level (1..9) and row
// (1..9) one byte; 255 (the file's -1) = not shown yet, 1 = on, 0 = off. One flat block of
// 405,000 bytes.
class TextSceneRows {
  public:
    static constexpr uint8_t kNotShown = 255;

    TextSceneRows() : cells_(kCells, kNotShown) {}

    static constexpr bool valid(int script, int level, int row) {
        return script >= 1 && script <= kMaxCutscenes && level >= 1 && level <= kTextSceneLevels &&
               row >= 1 && row <= kTextSceneRows;
    }

    // kNotShown outside the table.
    uint8_t get(int script, int level, int row) const {
        return valid(script, level, row) ? cells_[index(script, level, row)] : kNotShown;
    }
    // False (nothing stored) outside the table.
    bool set(int script, int level, int row, uint8_t value) {
        if (!valid(script, level, row)) return false;
        cells_[index(script, level, row)] = value;
        return true;
    }

    // Every row of one script back to kNotShown.
    void resetScript(int script) {
        if (script < 1 || script > kMaxCutscenes) return;
        auto first = cells_.begin() + index(script, 1, 1);
        std::fill(first, first + kPerScript, kNotShown);
    }
    // Every row of every script back to kNotShown.
    void resetAll() { std::fill(cells_.begin(), cells_.end(), kNotShown); }

  private:
    static constexpr int kPerScript = kTextSceneLevels * kTextSceneRows;
    static constexpr std::size_t kCells = static_cast<std::size_t>(kMaxCutscenes) * kPerScript;

    static constexpr std::size_t index(int script, int level, int row) {
        return static_cast<std::size_t>(script - 1) * kPerScript +
               static_cast<std::size_t>(level - 1) * kTextSceneRows + (row - 1);
    }

    std::vector<uint8_t> cells_;
};

// The dialogue (text scene) state.
struct Rtextmode {
    bool intextscene = false;
    bool notalk = false;
    std::string name_of_scene;
    int32_t currentlevel = 0;
    int32_t phase = 0;
    TStringList zwischen;  // the current level's block text
    TextSceneRows rows;
    int32_t rowcount = 0;
    int32_t mouseover = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t itemsize = 0;
    bool use_bgimage = false;
    std::string bgimage;

    // The running scene's offer: each row text begins with the row's number character.
    std::array<std::string, kTextSceneRows> SceneRowTexts;
    int32_t SceneFade = 0;  // 0 up to the header's text-scene fade ticks
    bool SceneFadingIn = false;
    bool SceneEnding = false;
    int32_t SceneInputDelay = 0;  // ticks in which a running row cannot be clicked through
};

}  // namespace qm

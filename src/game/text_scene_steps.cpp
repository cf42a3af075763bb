/*
 * Runs a choice scene as a cycle: phase 1 builds the offered rows of the current level, phase 2
 * waits for chooseTextSceneRow, and phase 3 lasts until the action queue is empty and then leads
 * back to 1. The choice reads what phase 1 left behind, the level's block in zwischen and the row
 * texts. textSceneFadeStep runs the fade beside this and ends a scene marked SceneEnding once the
 * fade is at 0.
 */
#include "game/text_scene_steps.h"

#include <optional>
#include <string>

#include "game/engine.h"
#include "game/text_scene_layout.h"
#include "script/expand.h"
#include "script/find_block.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lang_text.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kChoiceInputDelay = 25;

void endTextScene(Rtextmode& tm) {
    tm.intextscene = false;
    tm.SceneEnding = false;
}

bool someoneSpeaks(const Engine& engine) {
    if (engine.offSpeech.time >= 1 || engine.tick.offSpeechRunning) return true;
    const auto& chars = engine.world.chars;
    for (int c = 1; c <= kMaxActiveCharacters && c <= chars.extent(); ++c) {
        if (chars.get(c).speaktime >= 1) return true;
    }
    return false;
}

// The block of `level` of the scene's script; nothing when it has none.
std::optional<std::string> levelBlock(const Rcutscene& script, int level) {
    std::optional<FoundBlock> found = FindBlock(script.skript, std::to_string(level), "level");
    if (!found || found->block.empty()) return std::nullopt;
    return std::move(found->block);
}

// Phase 1: the offered rows of the current level; the scene ends when level 1 offers none.
void buildRows(Engine& engine) {
    Rtextmode& tm = engine.world.textmode;
    tm.mouseover = -1;
    for (std::string& text : tm.SceneRowTexts)
        text.clear();
    tm.rowcount = 0;

    const int scriptIndex = findCutscene(engine.world, tm.name_of_scene);
    if (scriptIndex < 1) {
        endTextScene(tm);
        return;
    }
    const Rcutscene& script = engine.world.cutscenes.get(scriptIndex);
    std::optional<std::string> block = levelBlock(script, tm.currentlevel);
    // A level without a block falls back to level 1; if that has none either, the scene ends.
    if (!block) {
        tm.currentlevel = 1;
        block = levelBlock(script, 1);
        if (!block) {
            endTextScene(tm);
            return;
        }
    }
    // Kept beyond this call because chooseTextSceneRow searches it for the chosen row's block.
    tm.zwischen = {std::move(*block)};

    int count = 0;
    for (int k = 1; k <= kTextSceneRows; ++k) {
        const std::optional<FoundBlock> row =
            FindBlock(tm.zwischen, std::string(1, static_cast<char>('0' + k)), "row");
        if (!row) continue;
        const std::string& args = row->args;
        const std::string number = ArgField(args, 1);
        const auto r = parseWholeNumber(number);
        if (!r) continue;
        uint8_t state = tm.rows.get(scriptIndex, tm.currentlevel, *r);
        // The third argument counts only while no state is stored. From then on the stored state
        // decides, so a change made to it survives the next build.
        if (state == TextSceneRows::kNotShown) {
            const std::string initial = lowerAscii(ArgField(args, 3));
            state = initial == "true" || initial == "1" ? 1 : 0;
            tm.rows.set(scriptIndex, tm.currentlevel, *r, state);
        }
        if (state != 1) continue;
        std::string text =
            Expand(engine, number + LangText(engine.world, ArgField(args, 2), LangKind::Row));
        if (engine.world.settings.SceneItemStyle) text = lowerAscii(text);
        // Offered rows are packed without gaps: if only rows 1 and 3 are offered, row 3 lies at
        // index 1 and is chosen as offer 2. The number at the start of its text still leads to its
        // own block.
        tm.SceneRowTexts[count++] = std::move(text);
    }
    tm.rowcount = count;
    if (count >= 1) {
        tm.phase = 2;
    } else if (tm.currentlevel != 1) {
        tm.currentlevel = 1;  // built again next tick
    } else {
        endTextScene(tm);
    }
}

}  // namespace

void textSceneFadeStep(Engine& engine) {
    Rtextmode& tm = engine.world.textmode;
    if (!tm.intextscene) return;
    const int full = engine.world.settings.textSceneFadeFrames;
    if (tm.SceneFadingIn) {
        if (tm.SceneFade < full) ++tm.SceneFade;
    } else if (tm.SceneFade > 0) {
        --tm.SceneFade;
    }
    if (tm.SceneFade <= 0 && tm.SceneEnding) endTextScene(tm);
}

void textSceneRowsStep(Engine& engine) {
    Rtextmode& tm = engine.world.textmode;
    if (!tm.intextscene) return;
    if (tm.SceneInputDelay > 0) --tm.SceneInputDelay;
    // Once set, notalk is not tested again here; until then the phases stand still while someone
    // speaks.
    if (!tm.notalk) tm.notalk = !someoneSpeaks(engine);
    if (!tm.notalk || tm.SceneEnding) return;

    // The chosen row's actions must have left the queue before rows are built anew. The phase 1
    // set here is picked up by the test below in the same tick.
    if (tm.phase == 3 && engine.script.ActionQueue.empty()) {
        tm.phase = 1;
        tm.SceneFadingIn = true;
        tm.SceneFade = 0;
    }
    if (tm.phase == 1) buildRows(engine);
    // Phase 2 waits for the player's choice (chooseTextSceneRow).
}

bool chooseTextSceneRow(Engine& engine, int row) {
    Rtextmode& tm = engine.world.textmode;
    if (!tm.intextscene || tm.phase != 2 || row < 1 || row > tm.rowcount || row > kTextSceneRows) {
        return false;
    }
    const std::string& text = tm.SceneRowTexts[row - 1];
    if (text.empty()) return false;
    // A text "3Hello" gives the event "3". A row whose block is not found still goes to phase 3,
    // and with an empty queue the rows are then built again.
    const std::string event = text.substr(0, 1);
    if (std::optional<FoundBlock> found = FindBlock(tm.zwischen, event, "row"))
        queueBlock(engine, event, std::move(found->block));
    tm.SceneInputDelay = kChoiceInputDelay;
    tm.phase = 3;
    tm.SceneFadingIn = false;
    return true;
}

}  // namespace qm

/*
 * Moves the program from start-up into play through one shared value, EngineState, which both
 * public functions read and change. processTick handles the ticks: it leaves prepreloading, runs
 * the loader and then plays the game. advanceFrameState, called per rendered frame, makes the two
 * changes that wait for a fade, so start-up needs both to be called. In play, a tick passes
 * several early exits before a fixed list of steps on the same Engine.
 */
#include "game/main_tick.h"

#include <algorithm>
#include <string>

#include "audio/audio_steps.h"
#include "audio/music.h"
#include "chars/character_steps.h"
#include "game/animation_player.h"
#include "game/character_scale.h"
#include "game/effect_tick.h"
#include "game/engine.h"
#include "game/light_fades.h"
#include "game/live_update.h"
#include "game/loading/game_loader.h"
#include "game/object_steps.h"
#include "game/particle_steps.h"
#include "game/room_steps.h"
#include "game/text_scene_steps.h"
#include "game/text_steps.h"
#include "game/timer_speed.h"
#include "input/gamepad_steps.h"
#include "input/keyboard_steps.h"
#include "input/mouse_steps.h"
#include "script/stream_drivers.h"
#include "util/numbers.h"
#include "video/film_player.h"
#include "video/video_steps.h"

namespace qm {

namespace {

// From 0 to 250 in steps of 10, a full fade takes 25 rendered frames.
constexpr int kLoadingFadeStep = 10;
constexpr int kLoadingFadeFull = 250;

// A pending movie wait holds the tick until its deadline.
bool movieWaitHolds(Engine& engine) {
    TickTiming& t = engine.timing;
    if (!t.movieWait) return false;
    // A tick exactly at the deadline goes through and clears the flag.
    if (engine.clock->nowMs() < t.movieDeadlineMs) return true;
    t.movieWait = false;
    return false;
}

// One frame-rate sample per screen column, round robin.
void sampleFrameRate(Engine& engine) {
    TickTiming& t = engine.timing;
    // The bound of size - 1 keeps sampleColumn, which starts at 1, inside the array; the lower
    // bound covers a GameWidth of zero or less.
    const int width = std::max(1, std::min<int>(engine.world.globals.GameWidth,
                                                static_cast<int>(t.frameRateSamples.size()) - 1));
    if (++t.sampleColumn > width) t.sampleColumn = 1;
    const int64_t now = engine.clock->nowMs();
    if (t.previousSampleMs) {
        const int64_t dt = now - *t.previousSampleMs;
        // 1000 / dt is the rate per second: 20 ms stores 50, 40 ms stores 25. Gaps of 6 ms or less
        // store 0, which also keeps a dt of 0 out of the division.
        t.frameRateSamples[t.sampleColumn] =
            dt * 3 <= 20 ? 0 : static_cast<int32_t>(roundHalfEven(50.0 * 20.0 / dt));
    }
    t.previousSampleMs = now;
}

// Ticks that arrive within the same millisecond at normal speed are dropped after the
// third. True when this tick ends here.
bool burstGuardDrops(Engine& engine) {
    TickTiming& t = engine.timing;
    const int64_t now = engine.clock->nowMs();
    if (t.previousTickMs && *t.previousTickMs == now) {
        t.burstCounter = std::min(t.burstCounter + 1, 3);
    } else {
        // Four ticks in one millisecond count 0, 1, 2, 3 and the fourth is dropped. After such a
        // burst the next millisecond starts at 1, so its third tick is already dropped.
        t.burstCounter = t.burstCounter == 3 ? 1 : 0;
    }
    t.previousTickMs = now;
    return t.burstCounter == 3 && engine.tick.timerSpeed < 51;
}

void inGameTick(Engine& engine) {
    if (movieWaitHolds(engine)) return;
    developerKeyHoldStep(engine);
    if (!engine.script.cutmode.incutscene) cursorAnimationStep(engine);
    // The steps above still run during a pause; the frame-rate sample and everything after it
    // stop.
    if (engine.timing.paused) return;
    sampleFrameRate(engine);
    if (burstGuardDrops(engine)) return;
    pendingRoomStep(engine);
    hoverRecheckStep(engine);
    // TickCounter cycles through 0 to 49, so this comes up at most once in 50 ticks.
    if (engine.tick.TickCounter == 10) checkEngineFolderFiles(engine);
    roomLayerFades(engine);
    textSceneFadeStep(engine);
    interfaceCountdownStep(engine);
    if (engine.tick.MenuOpen) return;  // the built-in menu pauses the game
    animationPlayerStep(engine);
    textSlotsStep(engine);
    particleStep(engine);
    screenEffectsStep(engine);
    timerSpeedStep(engine);
    audioPitchStep(engine);
    lightningStep(engine);
    lightFadesStep(engine);
    viewSlideStep(engine);
    jiggleStep(engine);
    removedItemTimerStep(engine);
    speechIdleStep(engine);
    gamepadStep(engine);
    interfaceCountdownsStep(engine);
    textSceneRowsStep(engine);
    runTimerSlots(engine);
    videoCountdownStep(engine);
    runStreams(engine);
    verbResetStep(engine);
    actionProbeStep(engine);
    PendingActionStep(engine);
    selectCellSize(engine);
    deferredMouseEventsStep(engine);
    musicStep(engine);
    movingTextsStep(engine);
    // Objects move before roomObjectAnimationStep runs their frame scripts, so those scripts see
    // this tick's positions.
    movingObjectsStep(engine);
    inventorySlideStep(engine);
    followFocusCharacter(engine);
    screenFadeStep(engine);
    viewScrollStep(engine);
    characterGraphicsPass(engine);
    speechCountdownPass(engine);
    offSpeechCountdownStep(engine);
    characterMovementPass(engine);
    characterAnimationPass(engine);
    itemAnimationStep(engine);
    roomObjectAnimationStep(engine);
    particleFramesStep(engine);
}

}  // namespace

void processTick(Engine& engine) {
    TickState& tick = engine.tick;
    if (++tick.TickCounter > 49) tick.TickCounter = 0;

    EngineState& state = engine.world.globals.EngineState;
    if (state == EngineState::prepreloading) {
        if (engine.frame.loadingImageDrawn || !engine.frame.hasLoadingImage) {
            guardInstance(engine);
            // While a close is requested the state stays, and guardInstance runs again next tick.
            if (!tick.closeRequested) state = EngineState::preloading;
        }
    } else if (state == EngineState::loading) {
        // Set before the loader starts, so a processTick call made while it runs matches no branch
        // and cannot start a second load.
        state = EngineState::isloading;
        runLoader(engine);
    } else if (state == EngineState::ingame) {
        // Ticks that inGameTick ends early, such as paused ones, count too.
        ++engine.timing.inGameTicks;
        inGameTick(engine);
    }
}

void advanceFrameState(Engine& engine) {
    const Rcutmode& cut = engine.script.cutmode;
    if (cut.incutscene && cut.jumpover) return;  // a skip composes no frames
    EngineState& state = engine.world.globals.EngineState;
    FrameState& f = engine.frame;
    if (state == EngineState::preloading) {
        f.loadingFade = std::min(f.loadingFade + kLoadingFadeStep, kLoadingFadeFull);
        if (f.loadingFade >= kLoadingFadeFull) state = EngineState::loading;
    } else if (state == EngineState::loadingdone) {
        f.loadingFade = std::max(f.loadingFade - kLoadingFadeStep, 0);
        if (f.loadingFade <= 0) state = EngineState::ingame;
    }
    storeCharacterZooms(engine);
    filmFrameStep(engine);
}

}  // namespace qm

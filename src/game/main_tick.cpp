#include "game/main_tick.h"

#include <algorithm>
#include <string>

#include "audio/audio_steps.h"
#include "chars/character_steps.h"
#include "game/animation_player.h"
#include "game/character_scale.h"
#include "game/effect_steps.h"
#include "game/engine.h"
#include "game/live_update.h"
#include "game/loading/game_loader.h"
#include "game/object_steps.h"
#include "game/room_steps.h"
#include "game/text_scene_steps.h"
#include "game/text_steps.h"
#include "game/timer_speed.h"
#include "input/keyboard_steps.h"
#include "input/mouse_steps.h"
#include "script/stream_drivers.h"
#include "util/numbers.h"
#include "video/video_steps.h"

namespace qm {

namespace {

constexpr int kLoadingFadeStep = 10;
constexpr int kLoadingFadeFull = 250;

// Step 1: a pending movie wait holds the tick until its deadline.
bool movieWaitHolds(Engine& engine) {
    TickTiming& t = engine.timing;
    if (!t.movieWait) return false;
    if (engine.clock->nowMs() < t.movieDeadlineMs) return true;
    t.movieWait = false;
    return false;
}

// Step 5: one frame-rate sample per screen column, round robin.
void sampleFrameRate(Engine& engine) {
    TickTiming& t = engine.timing;
    const int width = std::max(1, std::min<int>(engine.world.globals.GameWidth,
                                                static_cast<int>(t.frameRateSamples.size()) - 1));
    if (++t.sampleColumn > width) t.sampleColumn = 1;
    const int64_t now = engine.clock->nowMs();
    if (t.previousSampleMs) {
        const int64_t dt = now - *t.previousSampleMs;
        t.frameRateSamples[t.sampleColumn] =
            dt * 3 <= 20 ? 0 : static_cast<int32_t>(roundHalfEven(50.0 * 20.0 / dt));
    }
    t.previousSampleMs = now;
}

// Step 6: ticks that arrive within the same millisecond at normal speed are dropped after the
// third. True when this tick ends here.
bool burstGuardDrops(Engine& engine) {
    TickTiming& t = engine.timing;
    const int64_t now = engine.clock->nowMs();
    if (t.previousTickMs && *t.previousTickMs == now) {
        t.burstCounter = std::min(t.burstCounter + 1, 3);
    } else {
        t.burstCounter = t.burstCounter == 3 ? 1 : 0;
    }
    t.previousTickMs = now;
    return t.burstCounter == 3 && engine.tick.timerSpeed < 51;
}

void inGameTick(Engine& engine) {
    if (movieWaitHolds(engine)) return;                                  // 1
    DeveloperKeyHoldStep(engine);                                        // 2
    if (!engine.script.cutmode.incutscene) CursorAnimationStep(engine);  // 3
    if (engine.timing.paused) return;                                    // 4
    sampleFrameRate(engine);                                             // 5
    if (burstGuardDrops(engine)) return;                                 // 6
    PendingRoomStep(engine);                                             // 7
    HoverRecheckStep(engine);                                            // 8
    if (engine.tick.TickCounter == 10) CheckEngineFolderFiles(engine);   // 9
    RoomLayerFades(engine);                                              // 10
    MenuFadeStep(engine);
    TextSceneFadeStep(engine);
    InterfaceCountdownStep(engine);    // 11
    if (engine.tick.MenuOpen) return;  // 12
    AnimationPlayerStep(engine);       // 13
    TextSlotsStep(engine);             // 14
    ParticleStep(engine);              // 15
    ScreenEffectsStep(engine);         // 16
    TimerSpeedStep(engine);            // 17
    AudioPitchStep(engine);
    LightningStep(engine);   // 18
    LightFadesStep(engine);  // 19
    ViewSlideStep(engine);   // 20
    JiggleStep(engine);
    RemovedItemTimerStep(engine);
    SpeechIdleStep(engine);           // 21
    SoundCountdownStep(engine);       // 22
    GamepadStep(engine);              // 23
    InterfaceCountdownsStep(engine);  // 24
    TextSceneRowsStep(engine);        // 25
    RunTimerSlots(engine);            // 26
    VideoCountdownStep(engine);       // 27
    RunStreams(engine);               // 28-37
    VerbResetStep(engine);            // 37
    ActionProbeStep(engine);          // 38
    PendingActionStep(engine);        // 39
    SelectCellSize(engine);           // 40
    DeferredMouseEventsStep(engine);  // 41
    MusicStep(engine);                // 42
    MovingTextsStep(engine);          // 43
    MovingObjectsStep(engine);
    InventorySlideStep(engine);
    FollowFocusCharacter(engine);   // 44
    ScreenFadeStep(engine);         // 45
    ViewScrollStep(engine);         // 46
    CharacterGraphicsPass(engine);  // 47
    SpeechCountdownPass(engine);
    OffSpeechCountdownStep(engine);
    CharacterMovementPass(engine);  // 48
    CharacterAnimationPass(engine);
    ItemAnimationStep(engine);  // 49
    RoomObjectAnimationStep(engine);
    ParticleFramesStep(engine);
}

}  // namespace

void ProcessTick(Engine& engine) {
    TickState& tick = engine.tick;
    if (++tick.TickCounter > 49) tick.TickCounter = 0;

    EngineState& state = engine.world.globals.EngineState;
    if (state == EngineState::prepreloading) {
        if (engine.frame.loadingImageDrawn || !engine.frame.hasLoadingImage) {
            GuardInstance(engine);
            if (!tick.closeRequested) state = EngineState::preloading;
        }
    } else if (state == EngineState::loading) {
        state = EngineState::isloading;
        RunLoader(engine);
    } else if (state == EngineState::ingame) {
        ++engine.timing.inGameTicks;
        inGameTick(engine);
    }
}

void AdvanceFrameState(Engine& engine) {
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
    StoreCharacterZooms(engine);
}

}  // namespace qm

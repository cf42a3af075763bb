// Time of one rendered frame on the OpenGL canvas, drawn on a hidden window.
//
//   build/bench_frame [--benchmark_filter=REGEX]
//
// A fixture game of 1280 x 720 and then one of 1920 x 1080 is loaded the way the headless run
// does it (virtual clock, loader inside a tick; no frames are drawn until the room is shown),
// then, at each size:
// - "SceneFrame" shows the room "scene": a background over a parallax picture, 100 objects
//   (pictures, tinted pictures, additive lights, translucent glass; behind, depth-sorted and in
//   front of the characters), 20 characters in three costumes (10 patrolling back and forth in
//   endless functions, 10 standing, two of them translucent, four of them speaking) and an FX
//   floor shape and a mirror shape with characters in them;
// - "EffectsFrame" shows the same scene with every screen effect on at once: the overlays (fog,
//   noise, colour noise, scanlines, monitor, super8, white flash), ten lightning bolts of 20
//   segments, the passes of heat, warpspeed and underwater together, pixelate, motion blur and
//   bloom together (as commands these exclude each other: here they are forced on as a worst
//   case), flip, mirror, negative, classic dark, a zoom and the drugged wobble;
// - "QuadFrame" is the floor any frame pays: one full-screen textured quad at the game size,
//   a game-size target of opaque and translucent texels (written as pixels, so the canvas
//   knows nothing about what it holds) drawn over the window as the composite draws the scene,
//   between clearing the window and presenting it;
// - "BareFrame" shows the empty room "bare" in the same engine: only the clears, the composite
//   into the window and the present are left (the canvas leaves out what draws nothing);
// - "ParticleFrame" shows the room "bare" with all 500 particles on screen in the front view,
//   each turned, put back in place (untimed) before every frame.
// Each iteration is one frame as the run loops make it (advanceFrameState, renderFrame) followed
// by glFinish, so the GPU's work is counted; one game tick runs between frames, untimed.
// Prints the per-frame times at each size, their ratios to the bare frame and to the quad. Without
// SDL video or an OpenGL 3.3 context it says so and ends with status 0.
//
//   build/bench_frame --hashes
//
// times nothing: it draws the same frames (bare, scene, every effect at once, each effect on its
// own, particles) and prints a hash of the window and of the frame's scene and interface targets
// after each, so that two builds can be checked for drawing the same pixels.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/main_tick.h"
#include "game/particles.h"
#include "game/room_change.h"
#include "game_fixture.h"
#include "platform/sdl_window.h"
#include "render/frame_render.h"
#include "render/gl/gl_canvas.h"
#include "render/render_device.h"
#include "render/render_state.h"
#include "render/scene_layers.h"
#include "script/execute.h"
#include "world/lookups.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

struct GameSize {
    int width;
    int height;
};
constexpr GameSize kSizes[] = {{1280, 720}, {1920, 1080}};
constexpr int kObjects = 100;
constexpr int kWalkers = 10;
constexpr int kIdlers = 10;
constexpr int kTickMs = 20;

using fixture::Picture;
using Pattern = fixture::Picture::Pattern;

Picture picture(int width, int height, Pattern pattern, uint32_t colour, uint32_t colour2,
                int cell = 8) {
    return {.width = width,
            .height = height,
            .colour = colour,
            .pattern = pattern,
            .colour2 = colour2,
            .cell = cell};
}

// A costume that stands, walks (three frames) and talks (two frames) in every direction.
fixture::LookSpec costume(const std::string& name) {
    fixture::LookSpec look = fixture::makeLook(name, name + "_stand", 48, 120);
    for (int k = 3; k <= 5; ++k) {  // animations 4..6: walking
        for (int f = 0; f < 3; ++f)
            look.animations[k].frames[f].image1 = name + "_walk" + std::to_string(f + 1);
    }
    for (int k = 6; k <= 8; ++k) {  // animations 7..9: talking
        look.animations[k].frames[0].image1 = name + "_stand";
        look.animations[k].frames[1].image1 = name + "_talk";
    }
    return look;
}

// The image name and size of an object definition by kind: 0 picture, 1 plant, 2 light,
// 3 glass.
struct ObjectKind {
    const char* name;
    int width;
    int height;
};
constexpr ObjectKind kKinds[] = {
    {"crate", 96, 96}, {"plant", 64, 128}, {"lamp", 192, 192}, {"glass", 128, 96}};

fixture::GameSpec frameGame(int width, int height) {
    fixture::GameSpec game;
    game.title = "Frame Bench";
    game.width = width;
    game.height = height;
    game.startCutscene = "start";

    game.images = {
        fixture::imageFile("background", picture(width, height, Pattern::Checker, 0xFF405060,
                                                 fixture::kTransparent, 80)),
        fixture::imageFile("parallax",
                           picture(width, height, Pattern::Stripes, 0xFF203040, 0xFF304050, 40)),
        fixture::imageFile("crate", picture(96, 96, Pattern::Frame, 0xFF8B5A2B, 0xFF3B2A1B, 6)),
        fixture::imageFile("plant",
                           picture(64, 128, Pattern::Disc, 0xFF2E8B57, fixture::kTransparent)),
        fixture::imageFile("lamp",
                           picture(192, 192, Pattern::Disc, 0x60FFC080, fixture::kTransparent)),
        fixture::imageFile("glass", picture(128, 96, Pattern::Checker, 0xFFA0C8FF, 0xFF6080C0, 16)),
        fixture::imageFile("drop",
                           picture(4, 18, Pattern::Disc, 0xC0B0D0FF, fixture::kTransparent)),
    };
    game.objects.push_back(fixture::makeObject("drop", "drop", 4, 18));
    for (int k = 0; k < 4; ++k) {
        fixture::ObjectSpec def =
            fixture::makeObject(kKinds[k].name, kKinds[k].name, kKinds[k].width, kKinds[k].height);
        def.drawadd = k == 2;
        game.objects.push_back(def);
    }

    const struct {
        const char* name;
        uint32_t colour;
    } costumes[] = {{"knight", 0xFFB0B0C0}, {"maid", 0xFFC04060}, {"sailor", 0xFF3060C0}};
    for (const auto& c : costumes) {
        const std::string name = c.name;
        game.images.push_back(fixture::imageFile(
            name + "_stand", picture(48, 120, Pattern::Disc, c.colour, fixture::kTransparent)));
        game.images.push_back(fixture::imageFile(
            name + "_talk",
            picture(48, 120, Pattern::Disc, c.colour | 0x00202020, fixture::kTransparent)));
        for (int f = 1; f <= 3; ++f) {
            game.images.push_back(fixture::imageFile(
                name + "_walk" + std::to_string(f),
                picture(48, 120, Pattern::Stripes, c.colour, fixture::kTransparent, 4 + 2 * f)));
        }
        game.looks.push_back(costume(name));
    }

    fixture::RoomSpec scene = fixture::makeRoom("scene", "background");
    scene.paraimage = "parallax";
    for (int i = 0; i < kObjects; ++i) {
        const ObjectKind& kind = kKinds[i % 4];
        fixture::RoomObjectSpec o;
        o.name = std::string(kind.name) + std::to_string(i + 1);
        o.object = kind.name;
        o.x = (i * 389 + 57) % (width - kind.width);
        o.y = 40 + (i * 211 + 13) % (height - 40 - kind.height);
        o.viewstyle = i % 3;  // behind, depth-sorted, in front
        const int bottomLayer = (o.y + kind.height) / 15;
        o.viewpoint = bottomLayer / 2;
        o.middleplus = std::clamp(bottomLayer, 1, 96);
        scene.objects.push_back(o);
    }
    // A reflecting floor under the walkers and a mirror on the wall behind them.
    fixture::FxShape& floor = scene.fx[0];
    floor.active = true;
    floor.style = 0;
    floor.ecken = {0, 450, width, 450, width, height, 0, height};
    fixture::FxShape& mirror = scene.fx[1];
    mirror.active = true;
    mirror.style = 1;
    mirror.middle = 15;
    mirror.ecken = {300, 100, 980, 100, 980, 420, 300, 420};
    game.rooms = {scene, fixture::makeRoom("bare")};

    // Texts bound to the room, so that the bare room shows none of them.
    std::vector<std::string> start = {
        "textout (sign; The Old Lighthouse; 560; 60; 1; 200; 220; 255)",
        "textout (score; Score: 1250 of 5000; 1040; 20; 1; 255; 230; 120)",
        "textout (note; Mind the step!; 900; 430; 1; 255; 255; 255)",
        "textout (hint; Press F1 for help; 20; 690; 1; 160; 160; 160)"};
    for (const char* text : {"sign", "score", "note", "hint"})
        start.push_back("bindtext (" + std::string(text) + "; scene)");
    start.push_back("loadroom (scene; direct)");
    for (int i = 1; i <= kWalkers + kIdlers; ++i) {
        const bool walker = i <= kWalkers;
        const int n = walker ? i : i - kWalkers;
        fixture::CharacterSpec ch;
        ch.name = (walker ? "walker" : "idler") + std::to_string(n);
        ch.look = costumes[i % 3].name;
        ch.room = "scene";
        ch.x = walker ? 90 + n * 30 : 80 + n * 110;  // top-left: the foot is 24, 120 further
        ch.y = (walker ? 480 + (n % 7) * 30 : 400 + (n % 4) * 60) - 120;
        ch.startdirection = 1 + i % 4;
        game.characters.push_back(ch);
        if (!walker) continue;
        const std::string row = std::to_string(17 + n % 7);
        game.cutscenes.push_back({"patrol" + std::to_string(n),
                                  {"walkto (" + ch.name + "; 3; " + row + ")",
                                   "walkto (" + ch.name + "; 40; " + row + ")"},
                                  {}});
        start.push_back("function (patrol" + std::to_string(n) + "; *)");
    }
    game.cutscenes.push_back({"start", start, {}});
    return game;
}

// The bench engine on a hidden window with the OpenGL canvas, as the headless run sets it up.
struct Bench {
    fs::path root;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    VirtualClock* time = nullptr;
    RenderState render;

    ~Bench() {
        if (engine) engine->canvas = std::make_unique<HeadlessCanvas>();  // before the window
        engine.reset();
        window.reset();
        if (!root.empty()) fs::remove_all(root);
    }

    // One frame as the run loops make it, waited for on the GPU.
    void frame() {
        advanceFrameState(*engine);
        renderFrame(*engine, render);
        glFinish();
    }

    // One game tick; without a frame, the frame state advances first as in a windowless run.
    void tick(bool afterFrame) {
        if (!afterFrame) advanceFrameState(*engine);
        time->advance(kTickMs);
        processTick(*engine);
    }

    bool shows(const std::string& room) const {
        const World& w = engine->world;
        return w.globals.EngineState == EngineState::ingame &&
               engine->tick.ScreenState == ScreenState::voll &&
               w.globals.currentRoom == findRoom(w, room);
    }

    // Switches to `room` through the engine's room change and plays on until it is shown, then
    // draws a few frames so that pictures are loaded and the driver has built its state before
    // anything is timed.
    bool show(const std::string& room) {
        if (warmRoom == room && shows(room)) return true;
        if (!shows(room)) loadRoom(*engine, room, "direct");
        for (int i = 0; i < 500 && !shows(room); ++i)
            tick(false);
        if (!shows(room)) return false;
        for (int i = 0; i < 3; ++i) {
            frame();
            tick(true);
        }
        warmRoom = room;
        return true;
    }

    std::string warmRoom;  // the room shown and drawn a few times already
    int quadSource = -1;   // the target the quad frame draws
};

// What the light, alpha and speech commands would leave behind in the scene.
void dressScene(Engine& engine) {
    World& w = engine.world;
    Rroom& room = w.rooms[findRoom(w, "scene")];
    for (int j = 1; j <= room.maxobj; ++j) {
        Rroomobj& o = room.objekt[j];
        if (o.source == "glass") o.alphaist = o.alphasoll = 128;
        if (o.source == "crate" && j % 2 == 0) {
            o.lightist[1] = o.lightsoll[1] = 255;
            o.lightist[2] = o.lightsoll[2] = 190;
            o.lightist[3] = o.lightsoll[3] = 140;
        }
    }
    const char* lines[] = {"Who left this crate here?", "The lamps are on again.",
                           "Mind the mirror, it is old and very fragile.", "Hello there!"};
    for (int n = 0; n < 4; ++n) {
        Rroomchar& ch = w.chars[findCharacter(w, "idler" + std::to_string(n + 1))];
        ch.speaktext = lines[n];
        ch.speakfont = 1;
        ch.speaktime = 1'000'000;
    }
    for (const char* name : {"idler9", "idler10"})
        w.chars[findCharacter(w, name)].alphaist = 150;
    engine.effects.FxShapesEnabled = true;
}

// Every screen effect at once, as a worst case. Heat, warpspeed and underwater, and bloom,
// motion blur and pixelate exclude each other as commands, so the ones that the later commands
// switched off are switched on again directly.
void startEveryEffect(Engine& engine) {
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    std::vector<std::string> commands = {
        "starteffect (fog; 40)",
        "starteffect (noise; 30)",
        "starteffect (colornoise; 20)",
        "starteffect (scanlines)",
        "starteffect (monitor)",
        "starteffect (super8)",
        "starteffect (whiteflash)",
        "starteffect (flip)",
        "starteffect (mirror)",
        "starteffect (negative)",
        "starteffect (classicdark)",
        "starteffect (drugged; 30)",
        "starteffect (underwater)",
        "starteffect (warpspeed)",
        "starteffect (heat)",
        "starteffect (motionblur; 30)",
        "starteffect (pixelate; 1)",
        "starteffect (bloom; 30; fade)",
        "starteffect (zoom; " + std::to_string(W / 2) + "; " + std::to_string(H / 2) + "; 120)"};
    for (int n = 1; n <= 10; ++n) {
        commands.push_back("starteffect (lightning; " + std::to_string(n) + "; " +
                           std::to_string(n * W / 12) + "; 0; " + std::to_string(W - n * W / 12) +
                           "; " + std::to_string(H) + "; 200; 220; 255; 20; 40; 3)");
    }
    for (const std::string& command : commands)
        ExecuteCommand(engine, command);
    EffectState& fx = engine.effects;
    fx.warpspeed = true;
    fx.underwater = true;
    fx.motionBlur = true;
}

void stopEveryEffect(Engine& engine) {
    ExecuteCommand(engine, "stopeffect (all)");
    engine.effects = EffectState{};
    engine.effects.FxShapesEnabled = true;
}

// The 500 particles of "drop" spread over the screen, each turned its own way.
void placeParticles(Engine& engine) {
    ParticleState& ps = engine.particles;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    for (int i = 1; i <= kMaxParticles; ++i) {
        Particle& p = ps.ring[i];
        p = Particle{};
        p.active = true;
        p.object = ps.emitter.source;
        p.x = (i * 397) % W;
        p.y = (i * 211) % H;
        p.rotation = (i % 63) * 0.1;
    }
}

// One full-screen textured quad: the window cleared, the quad source drawn over the output
// rectangle with the composite's drawing state, presented and waited for.
void runQuadFrames(benchmark::State& state, Bench& bench, double& mean) {
    Engine& engine = *bench.engine;
    Canvas& canvas = *engine.canvas;
    const float W = static_cast<float>(engine.world.globals.GameWidth);
    const float H = static_cast<float>(engine.world.globals.GameHeight);
    const ScreenRect& out = engine.geometry.outputRect;
    const auto quad = [&] {
        canvas.beginWindow(0xFF000000);
        canvas.setMipmapping(true);
        canvas.setSmoothing(true);
        canvas.texMap(bench.quadSource, rectQuad(0, 0, W, H),
                      rectQuad(static_cast<float>(out.left), static_cast<float>(out.top),
                               static_cast<float>(out.right - out.left),
                               static_cast<float>(out.bottom - out.top)),
                      allCorners(0xFFFFFFFF), BlendEffect::Normal);
        canvas.present();
        glFinish();
    };
    for (int i = 0; i < 3; ++i)
        quad();
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        quad();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    mean = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
}

void runFrames(benchmark::State& state, Bench& bench, const char* room, double& mean,
               void (*prepare)(Engine&) = nullptr) {
    if (!bench.show(room)) {
        state.SkipWithError("the room is not shown");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        if (prepare) prepare(*bench.engine);
        const Clock::time_point start = Clock::now();
        bench.frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        bench.tick(true);
    }
    mean = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
}

// The scene with every effect, after a few frames that fill the motion-blur ring and let the
// glow and the white flash come up.
void runEffectFrames(benchmark::State& state, Bench& bench, double& mean) {
    if (!bench.show("scene")) {
        state.SkipWithError("the room is not shown");
        return;
    }
    startEveryEffect(*bench.engine);
    for (int i = 0; i < 20; ++i) {
        bench.frame();
        bench.tick(true);
    }
    runFrames(state, bench, "scene", mean);
    stopEveryEffect(*bench.engine);
}

// FNV-1a over the pixels of the frame just drawn: its scene and interface targets and the
// window (read before anything else is drawn into it).
uint64_t hashPixels(uint64_t h, const std::vector<Argb>& pixels) {
    for (Argb p : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (p >> shift) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

void printFrameHashes(Bench& bench, const std::string& what, int frames,
                      void (*prepare)(Engine&) = nullptr) {
    Engine& engine = *bench.engine;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    for (int i = 0; i < frames; ++i) {
        if (prepare) prepare(engine);
        bench.frame();
        const int parity = bench.render.frameParity;  // flipped: the frame's own are "previous"
        const uint64_t basis = 14695981039346656037ull;
        const uint64_t scene = hashPixels(
            basis,
            engine.canvas->readTarget(previousFrame(engine.targets.SceneTarget, parity), W, H));
        const uint64_t ui = hashPixels(
            basis,
            engine.canvas->readTarget(previousFrame(engine.targets.InterfaceTarget, parity), W, H));
        std::vector<Argb> window(static_cast<std::size_t>(W) * H);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
        std::printf("%dx%d %-28s %3d scene %016llx interface %016llx window %016llx\n", W, H,
                    what.c_str(), i, static_cast<unsigned long long>(scene),
                    static_cast<unsigned long long>(ui),
                    static_cast<unsigned long long>(hashPixels(basis, window)));
        bench.tick(true);
    }
}

// The hashes of the frames of every kind at one size.
bool printHashes(Bench& bench) {
    Engine& engine = *bench.engine;
    if (!bench.show("bare")) return false;
    printFrameHashes(bench, "bare", 6);
    if (!bench.show("scene")) return false;
    printFrameHashes(bench, "scene", 12);
    startEveryEffect(engine);
    printFrameHashes(bench, "every effect", 12);
    stopEveryEffect(engine);
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    const std::string zoom =
        "starteffect (zoom; " + std::to_string(W / 3) + "; " + std::to_string(H / 3) + "; 150)";
    const std::string lightning = "starteffect (lightning; 1; 10; 0; " + std::to_string(W / 2) +
                                  "; " + std::to_string(H) + "; 200; 220; 255; 20; 40; 3)";
    for (const std::string& command : {std::string("starteffect (fog; 40)"),
                                       std::string("starteffect (noise; 30)"),
                                       std::string("starteffect (colornoise; 20)"),
                                       std::string("starteffect (scanlines)"),
                                       std::string("starteffect (monitor)"),
                                       std::string("starteffect (super8)"),
                                       std::string("starteffect (whiteflash)"),
                                       std::string("starteffect (flip)"),
                                       std::string("starteffect (mirror)"),
                                       std::string("starteffect (negative)"),
                                       std::string("starteffect (classicdark)"),
                                       std::string("starteffect (drugged; 30)"),
                                       std::string("starteffect (underwater)"),
                                       std::string("starteffect (warpspeed)"),
                                       std::string("starteffect (heat)"),
                                       std::string("starteffect (motionblur; 30)"),
                                       std::string("starteffect (pixelate; 2)"),
                                       std::string("starteffect (bloom; 30; fade)"),
                                       std::string("starteffect (emboss; 30)"),
                                       std::string("starteffect (whoosh; 30)"),
                                       std::string("starteffect (hell; 30)"),
                                       std::string("starteffect (bright; 30)"),
                                       std::string("starteffect (blur; 1)"),
                                       zoom,
                                       lightning}) {
        ExecuteCommand(engine, command);
        printFrameHashes(bench, command, 4);
        stopEveryEffect(engine);
    }
    if (!bench.show("bare")) return false;
    setParticles(engine, {.object = "drop", .speed = 6, .density = 1, .angle = 15, .spin = 2});
    setParticleView(engine, 1);
    printFrameHashes(bench, "particles", 4, placeParticles);
    stopParticles(engine, true);
    return true;
}

std::string sceneSummary(const Engine& engine) {
    const World& w = engine.world;
    const Rroom& room = w.rooms.get(w.globals.currentRoom);
    int walking = 0, speaking = 0;
    const std::vector<int> slots = charactersInRoom(engine, false);
    for (int slot : slots) {
        const int animation = w.chars.get(slot).aktion;
        walking += (animation >= 4 && animation <= 6) || animation == 34;
        speaking += w.chars.get(slot).speaktime > 0;
    }
    int texts = 0;
    for (const RTextline& text : engine.texts)
        texts += text.zeigen && text.binded == 1 && text.bindtext == room.name;
    int shapes = 0;
    for (int k = 1; k <= kMaxFxShapes; ++k)
        shapes += room.fxshape[k].active;
    return std::to_string(room.maxobj) + " objects, " + std::to_string(slots.size()) +
           " characters (" + std::to_string(walking) + " walking, " + std::to_string(speaking) +
           " speaking), " + std::to_string(texts) + " room texts, " + std::to_string(shapes) +
           " FX shapes";
}

std::string sizeName(GameSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The bench game of one size on its own hidden window; nullptr when it could not be set up
// (`error` says why, `noOpenGl` tells a missing OpenGL 3.3 context from a broken bench).
std::unique_ptr<Bench> openBench(GameSize size, std::string& error, bool& noOpenGl) {
    auto bench = std::make_unique<Bench>();
    noOpenGl = false;
    bench->window = SdlWindow::open(
        {.caption = "bench_frame", .width = size.width, .height = size.height, .hidden = true},
        error);
    std::unique_ptr<GlCanvas> canvas;
    if (std::unique_ptr<GlContext> context =
            bench->window ? bench->window->createGlContext(error) : nullptr)
        canvas = GlCanvas::create(std::move(context), false, error);
    if (!canvas) {
        noOpenGl = true;
        return nullptr;
    }

    bench->root = fs::temp_directory_path() / ("quillmire-bench-frame-" + sizeName(size));
    fs::remove_all(bench->root);
    fixture::writeGame(frameGame(size.width, size.height), bench->root);

    bench->engine = std::make_unique<Engine>();
    Engine& engine = *bench->engine;
    engine.folders.exe = bench->root;
    engine.folders.data = bench->root / "data";
    engine.folders.work = bench->root / "work";
    fs::create_directories(engine.folders.work);
    engine.world.globals.GameTitle = "bench";
    engine.world.globals.GameWidth = size.width;
    engine.world.globals.GameHeight = size.height;
    engine.geometry.outputRect = {0, 0, size.width, size.height};
    engine.geometry.monitorWidth = size.width;
    engine.geometry.monitorHeight = size.height;
    engine.canvas = std::move(canvas);
    if (!createRenderResources(engine)) {
        error = renderDeviceError(engine.canvas->technology());
        return nullptr;
    }
    auto clock = std::make_unique<VirtualClock>();
    bench->time = clock.get();
    engine.clock = std::move(clock);

    for (int i = 0; i < 10000 && !bench->shows("scene"); ++i)
        bench->tick(false);
    if (!bench->shows("scene")) {
        error = "the bench game did not start (" + engine.loaded.error + ")";
        return nullptr;
    }
    dressScene(engine);
    for (int i = 0; i < 100; ++i)  // the walkers get going, the speech fades in
        bench->tick(false);
    if (!bench->show("scene")) {
        error = "the scene is not shown";
        return nullptr;
    }
    // Rows of opaque and translucent colours, written once.
    const int W = size.width, H = size.height;
    std::vector<Argb> pattern(static_cast<std::size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pattern[static_cast<std::size_t>(y) * W + x] =
                (y % 3 == 0 ? 0x80000000u : 0xFF000000u) | static_cast<Argb>(x * 0x010203 + y);
    bench->quadSource = engine.canvas->addRenderTargets(1, engine.targets.edge);
    if (bench->quadSource < 0) {
        error = "no target for the quad frame";
        return nullptr;
    }
    engine.canvas->writePixels(bench->quadSource, W, H, pattern);
    std::printf("%s, renderer: %s\nscene: %s\n", sizeName(size).c_str(),
                engine.canvas->technology().c_str(), sceneSummary(engine).c_str());
    return bench;
}

// One bench game at a time: the benchmarks of a size run one after the other, and the first
// of the next size replaces the game of the one before.
class Benches {
  public:
    Bench* at(GameSize size, std::string& error) {
        bool noOpenGl = false;
        return at(size, error, noOpenGl);
    }
    Bench* at(GameSize size, std::string& error, bool& noOpenGl) {
        noOpenGl = false;
        if (!bench_ || name_ != sizeName(size)) {
            bench_.reset();
            bench_ = openBench(size, error, noOpenGl);
            name_ = sizeName(size);
        }
        return bench_.get();
    }
    void close() { bench_.reset(); }

  private:
    std::unique_ptr<Bench> bench_;
    std::string name_;
};

// Mean frame times of the last run of each benchmark.
struct Times {
    double quad = 0;
    double scene = 0;
    double effects = 0;
    double bare = 0;
    double particles = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool hashes = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--hashes") {
            hashes = true;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    VideoSubsystem video;
    if (!video.started()) {
        std::printf("bench_frame: no SDL video (%s); nothing measured\n", video.error().c_str());
        return 0;
    }
    Benches benches;
    {
        std::string error;
        bool noOpenGl = false;
        if (!benches.at(kSizes[0], error, noOpenGl)) {
            if (noOpenGl) {
                std::printf("bench_frame: no OpenGL 3.3 context (%s); nothing measured\n",
                            error.c_str());
                return 0;
            }
            std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
            return 1;
        }
    }

    if (hashes) {
        for (GameSize size : kSizes) {
            std::string error;
            Bench* bench = benches.at(size, error);
            if (!bench || !printHashes(*bench)) {
                std::fprintf(stderr, "bench_frame: %s: no hashes (%s)\n", sizeName(size).c_str(),
                             error.c_str());
                return 1;
            }
        }
        return 0;
    }

    std::map<std::string, Times> times;
    for (GameSize size : kSizes) {
        const std::string name = sizeName(size);
        Times& t = times[name];
        // Runs `body` on the bench game of this size, or reports why there is none.
        const auto on = [&benches, size](auto body) {
            return [&benches, size, body](benchmark::State& state) {
                std::string error;
                if (Bench* bench = benches.at(size, error)) {
                    body(state, *bench);
                } else {
                    state.SkipWithError(error.c_str());
                }
            };
        };
        benchmark::RegisterBenchmark(("QuadFrame/" + name).c_str(),
                                     on([&t](benchmark::State& state, Bench& bench) {
                                         runQuadFrames(state, bench, t.quad);
                                     }))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneFrame/" + name).c_str(),
                                     on([&t](benchmark::State& state, Bench& bench) {
                                         runFrames(state, bench, "scene", t.scene);
                                     }))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EffectsFrame/" + name).c_str(),
                                     on([&t](benchmark::State& state, Bench& bench) {
                                         runEffectFrames(state, bench, t.effects);
                                     }))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareFrame/" + name).c_str(),
                                     on([&t](benchmark::State& state, Bench& bench) {
                                         runFrames(state, bench, "bare", t.bare);
                                     }))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("ParticleFrame/" + name).c_str(), on([&t](benchmark::State& state, Bench& bench) {
                Engine& engine = *bench.engine;
                setParticles(engine,
                             {.object = "drop", .speed = 6, .density = 1, .angle = 15, .spin = 2});
                setParticleView(engine, 1);
                runFrames(state, bench, "bare", t.particles, placeParticles);
                stopParticles(engine, true);
            }))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benches.close();

    for (GameSize size : kSizes) {
        const std::string name = sizeName(size);
        const Times& t = times[name];
        if (t.quad > 0)
            std::printf("%s: one full-screen quad %.3f ms\n", name.c_str(), t.quad * 1e3);
        // A frame's time, and its multiples of the bare frame and of the quad.
        const auto show = [&t](const char* what, double seconds, bool toBare) {
            if (seconds <= 0) return;
            std::printf("  %-16s %9.3f ms", what, seconds * 1e3);
            if (toBare && t.bare > 0) std::printf("  %7.1f x bare", seconds / t.bare);
            if (t.quad > 0) std::printf("  %7.2f x quad", seconds / t.quad);
            std::printf("\n");
        };
        show("bare frame", t.bare, false);
        show("scene frame", t.scene, true);
        show("every effect", t.effects, true);
        show("500 particles", t.particles, true);
    }
    return 0;
}

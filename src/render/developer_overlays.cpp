/*
 * Draws the developer displays over the game and measures the drawn frame rate they report. The
 * entry point counts every frame first, then draws whichever displays the engine's developer state
 * switches on, later ones covering earlier ones. The frame counters and the flag for further info
 * pages live in the render state, so they outlast the call; the engine itself is only read. Page
 * size comes from one function, which sets both where a page starts and how many entries it holds.
 */
#include "render/developer_overlays.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/interface_layout.h"
#include "render/console_draw.h"
#include "render/render_state.h"
#include "util/real_format.h"

namespace qm {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kPageShade = 0x88888888;
constexpr Argb kGraphColour = 0xAAFFFFFF;
constexpr Argb kGraphCurrentColour = 0xAAFF5555;

// The instance of object n of a room, or "" when there is no such room.
std::string objectName(const Engine& engine, int room, int n) {
    const Rroom* r = engine.world.rooms.stored(room);
    return r ? r->objekt.get(n).instance : std::string();
}

// Object numbers only have meaning within a room, so the kind of element decides which room is
// searched: the current one, the open subroom or the taskbar's. Kinds without a case give an empty
// name.
std::string hoverName(const Engine& engine) {
    const ElementRef& hover = engine.interaction.HoverId;
    const World& w = engine.world;
    switch (hover.kind) {
        case ElementKind::walk:
            return "walkmap";
        case ElementKind::obj:
            return objectName(engine, w.globals.currentRoom, hover.number);
        case ElementKind::sub:
            return objectName(engine, openSubroomIndex(engine), hover.number);
        case ElementKind::bed:
            return objectName(engine, taskbarRoomIndex(engine), hover.number);
        case ElementKind::ite:
            return w.items.get(hover.number).name;
        case ElementKind::chr:
            return w.chars.get(hover.number).instance;
        default:
            return {};
    }
}

// Frames drawn per second, counted over whole seconds of the engine's clock.
void countFrame(const Engine& engine, RenderState& state) {
    // The first call starts the clock. The rate changes only once at least 1000 ms have passed,
    // and is scaled by the real span: 60 frames in 1005 ms give 59, rounded down. Until then the
    // previous rate stands.
    const int64_t now = engine.clock->nowMs();
    if (!state.frameCountStartMs) state.frameCountStartMs = now;
    ++state.framesCounted;
    const int64_t elapsed = now - *state.frameCountStartMs;
    if (elapsed >= 1000) {
        state.frameRate = static_cast<int32_t>(state.framesCounted * 1000 / elapsed);
        state.framesCounted = 0;
        state.frameCountStartMs = now;
    }
}

void drawInfoLine(const Engine& engine, const Drawing& out) {
    out.canvas.systemTextOut(developerInfoLine(engine, out.state.frameRate), 1, 1, kWhite);
}

// The entries of the chosen kind from the `first`-th (0-based) on, at most `count`: numbers
// (variables that are not strings), booleans or strings, each as "name = value". Only the entries
// of the page are written out.
std::vector<std::string> infoEntries(const Engine& engine, int kind, int first, int count) {
    std::vector<std::string> entries;
    int seen = 0;
    // Counts each matching entry as a side effect, so it must be tested last: an unnamed entry or
    // one of another kind that reached it would use up a place and shift the pages.
    const auto wanted = [&] { return seen++ >= first; };
    const World& w = engine.world;
    if (kind == 2) {
        for (const auto& [i, b] : w.gamebools.records()) {
            if (static_cast<int>(entries.size()) >= count) break;
            if (!b.name.empty() && wanted())
                entries.push_back(b.name + " = " + (b.checked ? "true" : "false"));
        }
        return entries;
    }
    for (const auto& [i, v] : w.gameints.records()) {
        if (static_cast<int>(entries.size()) >= count) break;
        // Any kind other than 2 or 3 lists the numbers, in line with the title's fallback.
        if (v.name.empty() || v.isstring != (kind == 3) || !wanted()) continue;
        entries.push_back(v.name + " = " + (v.isstring ? v.text : std::to_string(v.wert)));
    }
    return entries;
}

void drawInfoPage(const Engine& engine, const Drawing& out) {
    const DeveloperState& dev = engine.developer;
    const WorldGlobals& g = engine.world.globals;
    Canvas& canvas = out.canvas;
    canvas.fillRect(0, 0, static_cast<float>(g.GameWidth), static_cast<float>(g.GameHeight),
                    kPageShade, BlendEffect::Normal);
    canvas.systemTextOut("Gameinfo : 1=Nums, 2=Bools, 3=Strings, N=NextPage", 1, 25, kWhite);
    const char* title = dev.InfoPageKind == 2   ? "Showing Bools Page "
                        : dev.InfoPageKind == 3 ? "Showing Strings Page "
                                                : "Showing Numbers Page ";
    canvas.systemTextOut(title + std::to_string(dev.InfoPage), 1, 40, kWhite);

    // At a game height of 768 a page holds 46 entries, so page 3 starts at entry 92. The clamps
    // keep a very low game or a page number below 1 from giving a negative count or start.
    const int perPage = std::max(0, infoPageEntries(g.GameHeight));
    const std::vector<std::string> entries =
        infoEntries(engine, dev.InfoPageKind, std::max(0, perPage * (dev.InfoPage - 1)), perPage);
    for (std::size_t j = 0; j < entries.size(); ++j)
        canvas.systemTextOut(entries[j], 20, static_cast<float>(60 + 15 * j), kWhite);
    // A full page counts as having more, so "N" may show an empty page before it wraps.
    out.state.InfoMorePages = perPage > 0 && static_cast<int>(entries.size()) >= perPage;
}

// One line per column, 2 pixels high per sample, up from the bottom; the column being written
// stands out.
void drawFrameRateGraph(const Engine& engine, const Drawing& out) {
    const TickTiming& t = engine.timing;
    const int width = engine.world.globals.GameWidth;
    const auto height = static_cast<float>(engine.world.globals.GameHeight);
    // Sample 0 is never drawn, so the last usable column is one less than the number of samples; a
    // narrower game cuts the graph off at its right edge.
    const int columns = std::min(width, static_cast<int>(t.frameRateSamples.size()) - 1);
    for (int i = 1; i <= columns; ++i) {
        const Argb colour = i == t.sampleColumn ? kGraphCurrentColour : kGraphColour;
        const auto x = static_cast<float>(i);
        const auto sample = static_cast<float>(t.frameRateSamples[static_cast<std::size_t>(i)]);
        out.canvas.line({x, height}, {x, height - 2 * sample}, colour, colour, false);
    }
}

}  // namespace

// Each part brings its own leading space, for example "walkmap [PAUSE] 60"; with nothing under the
// mouse the line starts with a space.
std::string developerInfoLine(const Engine& engine, int frameRate) {
    std::string line = hoverName(engine);
    const double speed = engine.tick.GameSpeed;
    if (speed > 1.0) line += " >> " + formatReal(speed).substr(0, 3) + "X";
    if (engine.timing.paused) line += " [PAUSE]";
    return line + " " + std::to_string(frameRate);
}

int infoPageEntries(int gameHeight) {
    // Rows start at y = 60 and are 15 apart: a height of 600 gives 35, the last at y = 570.
    // Heights of 50 or less give a negative result, which the caller must clamp.
    return (gameHeight - 65) / 15;
}

void drawDeveloperOverlays(const Engine& engine, const Drawing& out) {
    // Counted even outside developer mode, so the rate is already current when the information
    // line appears.
    countFrame(engine, out.state);
    const DeveloperState& dev = engine.developer;
    if (engine.developerMode) {
        drawInfoLine(engine, out);
        if (dev.InfoOverlay) drawInfoPage(engine, out);
    }
    // The console and the graph depend on their own switches, not on developer mode.
    if (dev.konsole.active) drawConsolePanel(engine, out);
    if (dev.FpsGraph) drawFrameRateGraph(engine, out);
}

}  // namespace qm

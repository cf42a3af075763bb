/*
 * Turns the engine's play state into one JSON tree. A small function per subsystem builds its own
 * branch from a const engine or a part of it, stateDump joins the branches under fixed keys, and
 * writeStateDump puts the result on disk as indented text. Unused records and slots are left out,
 * usually told by an empty name, so slot arrays write the slot number beside the data. Sound is
 * the branch that also asks the audio object for live channel status.
 */
#include "harness/state_dump.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/action_text.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "game/room_change.h"
#include "save/save_paths.h"
#include "util/numbers.h"
#include "util/safe_file.h"

namespace qm {

namespace {

using nlohmann::json;

json point(TPoint p) {
    return json::array({p.x, p.y});
}
json point(TPoint2 p) {
    return json::array({p.x, p.y});
}

// Reads indexes 1 to 3, so index 0 of the source array is not part of the colour. As a template it
// takes whatever indexable type the light field has.
template <class A>
json rgb(const A& a) {
    return json::array({a[1], a[2], a[3]});
}

json roomObject(const Rroomobj& o) {
    // In each inner pair the first value is a string, which makes the JSON library build an object
    // from the list; a list with one differing element would become an array instead.
    return {
        {"name", o.instance},         {"state", o.zustand},       {"position", point(o.position)},
        {"target", point(o.sollpos)}, {"light", rgb(o.lightist)}, {"alpha", o.alphaist}};
}

json room(const Rroom& r) {
    json objects = json::array();
    // An object record without an instance name is passed over, so a place in the JSON list is not
    // the record's index. Match objects by name.
    for (const auto& [i, o] : r.objekt.records())
        if (!o.instance.empty()) objects.push_back(roomObject(o));
    return {{"name", r.name},
            {"view", point(r.position)},
            {"viewTarget", point(r.sollpos)},
            {"light", rgb(r.lightist)},
            {"objects", objects}};
}

// Pairs two parallel lists by index. The names decide the length: a count that is absent is
// written as 1, and surplus counts are ignored. Names {a, b} with counts {3} give a with 3 and b
// with 1.
json inventory(const TStringList& names, const TIntegerList& counts) {
    json inv = json::array();
    for (std::size_t k = 0; k < names.size(); ++k)
        inv.push_back({{"item", names[k]}, {"count", k < counts.size() ? counts[k] : 1}});
    return inv;
}

json inventories(const Rroomchar& c) {
    json all = json::array();
    // Inventories count from 1 and empty ones are kept as empty arrays, so inventory i is found at
    // place i - 1 of the JSON list.
    for (int i = 1; i <= kInventories; ++i)
        all.push_back(inventory(c.inventory[i], c.inventorycount[i]));
    return all;
}

json sharedInventories(const Engine& engine) {
    json all = json::array();
    // Empty shared inventories are kept too, so that the place in the list still tells which one
    // it is.
    for (const Inventory& inv : engine.inventories.SharedInventory)
        all.push_back(inventory(inv.items, inv.counts));
    return all;
}

// The waypoints still ahead, the next one to head for last.
json route(const Rroomchar& c) {
    json steps = json::array();
    // The step count is capped at the array's last index, kPathSteps, so a larger value cannot
    // lead to a read past the end. A count of 0 gives an empty route.
    for (int i = 1; i <= std::min(c.stepcount, kPathSteps); ++i)
        steps.push_back(point(c.steps[i]));
    return steps;
}

// Which waits the character holds: the four flags and the numbers of the set dowait5 flags.
json waitFlags(const Rroomchar& c) {
    json slots = json::array();
    // Stores the flag's number and not its value: with flags 2 and 5 set, the last element of the
    // result is [2, 5], and with none set it is an empty array.
    for (int i = 1; i <= kWaitFlags; ++i)
        if (c.dowait5[i]) slots.push_back(i);
    return json::array({c.dowait, c.dowait2, c.dowait3, c.dowait4, slots});
}

json character(const Rroomchar& c) {
    return {{"name", c.instance},
            {"room", c.iswhere},
            {"position", point(c.position)},
            {"cell", point(c.lastpos)},
            {"walkTarget", point(c.walkto)},
            {"route", route(c)},
            {"nextstep", point(c.nextstep)},
            {"walkpixel", point(c.walkpixel)},
            {"waits", waitFlags(c)},
            {"aktion", c.aktion},
            {"facing", c.startdirection},
            {"lookto", c.lookto},
            {"speech", c.speaktext},
            {"speechTime", c.speaktime},
            {"zoom", c.zoom},
            {"light", rgb(c.lightist)},
            {"alpha", c.alphaist},
            {"inventories", inventories(c)}};
}

// Splits the variables by isstring into two objects keyed by name, so a number and a string of the
// same name do not collide. Within one object a later record with the same name replaces the
// earlier one.
json variables(const Engine& engine) {
    // A default json value is null, so starting from an explicit object makes an empty set come
    // out as {} and keeps the type the same for readers.
    json numbers = json::object();
    json strings = json::object();
    for (const auto& [i, v] : engine.world.gameints.records()) {
        if (v.name.empty()) continue;
        if (v.isstring) {
            strings[v.name] = v.text;
        } else {
            // Both numeric fields go out, since the dump has no test here for which of the two a
            // script uses.
            numbers[v.name] = {{"wert", v.wert}, {"kommawert", v.kommawert}};
        }
    }
    return {{"numbers", numbers}, {"strings", strings}};
}

json booleans(const Engine& engine) {
    json all = json::object();
    // As with the variables, the name is the key, so of two booleans with one name the later
    // record is the one that shows.
    for (const auto& [i, b] : engine.world.gamebools.records())
        if (!b.name.empty()) all[b.name] = b.checked;
    return all;
}

// Gathers what the scripts are in the middle of: the cutscene with its position, the occupied
// function and timer slots, the queue lengths and the waits. The queues are given by size alone,
// so a swap of two entries does not show in the dump.
json scriptState(const Engine& engine) {
    const ScriptState& s = engine.script;
    json functions = json::array();
    for (int i = 1; i <= kMaxFunctionSlots; ++i) {
        const Rfunction& f = s.functions[i];
        // An empty script name marks a free slot. Free slots may lie between used ones, which is
        // why the slot number is stored with the entry.
        if (f.scriptname.empty()) continue;
        functions.push_back({{"slot", i},
                             {"name", f.scriptname},
                             {"loopcount", f.loopcount},
                             {"warten", f.warten},
                             {"line", f.position.line},
                             {"column", f.position.column}});
    }
    json timers = json::array();
    for (int i = 1; i <= kMaxTimerSlots; ++i) {
        const TimerSlot& t = s.timers[i];
        // For timers the command plays the part of the name: without one the slot counts as free,
        // whatever its countdown holds.
        if (!t.command.empty())
            timers.push_back({{"slot", i}, {"command", t.command}, {"countdown", t.countdown}});
    }
    const Rcutmode& c = s.cutmode;
    return {{"cutscene",
             {{"running", c.incutscene},
              {"name", c.name_of_scene},
              {"minicut", c.fakecut},
              {"skipping", c.jumpover},
              {"line", c.position.line},
              {"column", c.position.column}}},
            {"functions", functions},
            {"timers", timers},
            {"queues",
             {{"action", s.ActionQueue.size()},
              {"enterExit", s.EnterExitQueue.size()},
              {"loop1", s.Loop1List.size()},
              {"loop2", s.Loop2List.size()}}},
            {"waits",
             {{"general", s.waits.general},
              {"main", s.waits.main},
              {"loop1", s.waits.loop1},
              {"loop2", s.waits.loop2}}}};
}

// The offered choices of the running text scene, each beginning with its row's number.
json textScene(const Rtextmode& t) {
    json rows = json::array();
    // Empty rows are dropped, so the place in the list is not the row number; that has to be read
    // from the text itself.
    for (const std::string& row : t.SceneRowTexts)
        if (!row.empty()) rows.push_back(row);
    return {{"active", t.intextscene},
            {"name", t.name_of_scene},
            {"level", t.currentlevel},
            {"phase", t.phase},
            {"rows", rows},
            {"mouseover", t.mouseover}};
}

// The row switches of every script whose rows were shown or switched: [level][row], -1 unseen.
json textSceneRows(const World& world) {
    // Builds the full level and row table of each named script and keeps it only if at least one
    // row differs from kNotShown. The loops count from 1 and the arrays from 0, so level 2, row 3
    // is found at [1][2].
    json scripts = json::object();
    for (const auto& [s, script] : world.cutscenes.records()) {
        if (script.name.empty()) continue;
        json levels = json::array();
        bool touched = false;
        for (int level = 1; level <= kTextSceneLevels; ++level) {
            json rows = json::array();
            for (int row = 1; row <= kTextSceneRows; ++row) {
                const uint8_t v = world.textmode.rows.get(s, level, row);
                // Once set, the flag stays set for the rest of the script, so one seen row in any
                // level is enough to keep the whole table.
                touched = touched || v != TextSceneRows::kNotShown;
                // The conditional has type int, so the uint8_t is written as a number and the
                // marker can be negative, which the byte itself could not be.
                rows.push_back(v == TextSceneRows::kNotShown ? -1 : v);
            }
            levels.push_back(rows);
        }
        if (touched) scripts[script.name] = levels;
    }
    return scripts;
}

json texts(const Engine& engine) {
    json all = json::array();
    for (int i = 1; i <= kMaxTextLines; ++i) {
        const RTextline& t = engine.texts[i];
        // A text line without a name counts as free even if its other fields still hold values.
        if (t.name.empty()) continue;
        all.push_back({{"slot", i},
                       {"name", t.name},
                       {"shown", t.zeigen},
                       {"text", t.showntext},
                       {"position", point(t.pos)},
                       {"target", point(t.sollpos)},
                       {"font", t.fontnum},
                       {"colour", t.farbe},
                       {"align", t.align},
                       {"bound", json::array({t.binded, t.bindtext})}});
    }
    return all;
}

json groups(const World& world) {
    json all = json::object();
    for (const auto& [i, g] : world.groups.records()) {
        if (g.name.empty()) continue;
        // A group whose members are all empty still appears, with an empty array, which tells it
        // from a group that does not exist.
        json members = json::array();
        for (const std::string& m : g.objs)
            if (!m.empty()) members.push_back(m);
        all[g.name] = members;
    }
    return all;
}

// Joins the pointer's state from three places: the interaction itself, the cursor slot in the
// world's mouse and the probe text in the script state. The coin's element goes through
// elementText, as hoverId does in stateDump, so the two can be compared as text.
json interaction(const Engine& engine) {
    const Interaction& in = engine.interaction;
    return {{"infoName", in.InfoName},
            {"clickedName", in.ClickedName},
            {"action", in.CurrentAction},
            {"previousAction", in.PreviousAction},
            {"cursorSlot", engine.world.mouse.currentbefehl},
            {"link",
             {{"object", in.LinkObject},
              {"prefix", in.LinkPrefix},
              {"giveItem", in.GiveItem},
              {"item", in.LinkItem}}},
            {"pending",
             {{"probeText", engine.script.ProbeText},
              {"target", point(in.PendingTarget)},
              {"text", in.PendingActionText},
              {"onCharacter", in.pendingAction}}},
            {"coin",
             {{"open", in.CoinOpen},
              {"element", elementText(in.CoinElementId)},
              {"position", point(in.CoinPos)}}}};
}

json overlay(const FadingOverlay& o) {
    return {{"on", o.on}, {"alpha", o.alpha}, {"target", o.target}, {"fade", o.fade}};
}

json realPoint(RealPoint p) {
    return json::array({p.x, p.y});
}

// The switch has no default, so a compiler that checks enum switches can point out a new glow type
// without a name. A value outside the cases falls through to the empty string.
const char* glowName(GlowType type) {
    switch (type) {
        case GlowType::Bloom:
            return "bloom";
        case GlowType::Emboss:
            return "emboss";
        case GlowType::Whoosh:
            return "whoosh";
        case GlowType::Hell:
            return "hell";
        case GlowType::Bright:
            return "bright";
    }
    return "";
}

json effects(const Engine& engine) {
    const EffectState& fx = engine.effects;
    const TickState& t = engine.tick;
    json corners = json::array();
    // The corners keep the order of the wobble array, so a reader can follow one corner from dump
    // to dump.
    for (const Vec2& c : fx.wobble)
        corners.push_back(json::array({c.x, c.y}));
    json bolts = json::array();
    for (int n = 1; n <= kLightningBolts; ++n) {
        const LightningBolt& b = fx.bolts[n];
        // Inactive bolts are skipped together with any values they still hold; the bolt number
        // keeps the others identifiable. With only bolt 3 active the list has one entry, with bolt
        // 3.
        if (!b.active) continue;
        bolts.push_back({{"bolt", n},
                         {"start", realPoint(b.start)},
                         {"end", realPoint(b.end)},
                         {"colour", json::array({b.red, b.green, b.blue})},
                         {"segments", b.segments},
                         {"spread", b.spread},
                         {"interval", b.interval}});
    }
    // Slow motion comes from the tick state, the other entries from the effect state. Values such
    // as alpha and strength are written even when their effect is off, so read them together with
    // the matching "on".
    return {
        {"fog", overlay(fx.fog)},
        {"noise", overlay(fx.noise)},
        {"colourNoise", overlay(fx.colourNoise)},
        {"scanlines", {{"on", fx.scanlines}, {"alpha", fx.scanlineAlpha}}},
        {"monitor", {{"on", fx.monitor}, {"alpha", fx.monitorAlpha}, {"roll", fx.monitorRoll}}},
        {"super8",
         {{"on", fx.super8.on}, {"brightness", fx.super8.brightness}, {"lines", fx.super8.lineX}}},
        {"slowMotion",
         {{"on", t.slowMotionActive},
          {"level", t.SlowMotionLevel},
          {"target", t.slowMotionTarget},
          {"fade", t.slowMotionFade}}},
        {"flip", fx.flip},
        {"mirror", fx.mirror},
        {"negative", fx.negative},
        {"classicDark", fx.classicDark},
        {"pixelate", fx.pixelateLevel},
        {"smoothScaling", fx.SmoothScaling},
        {"glow",
         {{"on", fx.glow},
          {"type", glowName(fx.glowType)},
          {"strength", fx.glowStrength},
          {"intensity", fx.glowIntensity},
          {"fade", fx.glowFade}}},
        {"heat", {{"on", fx.heat.on}, {"fade", fx.heat.fade}, {"rows", fx.heatRows}}},
        {"warpspeed", {{"on", fx.warpspeed}, {"value", fx.warpspeedValue}}},
        {"underwater", {{"on", fx.underwater}, {"scroll", fx.underwaterScroll}}},
        {"motionBlur",
         {{"on", fx.motionBlur}, {"alpha", fx.motionBlurAlpha}, {"frames", fx.motionBlurFrames}}},
        {"drugged",
         {{"on", fx.drugged.on},
          {"amplitude", fx.drugged.amplitude},
          {"moving", fx.wobbleActive},
          {"corners", corners}}},
        {"zoom",
         {{"on", fx.zoom.on},
          {"percent", fx.ZoomPercent},
          {"target", fx.zoom.target},
          {"centre", json::array({fx.zoomCentre.x, fx.zoomCentre.y})}}},
        {"whiteFlash", {{"on", fx.whiteFlash.on}, {"alpha", fx.whiteFlash.alpha}}},
        {"fxShapes", fx.FxShapesEnabled},
        {"lightning", bolts},
    };
}

json menu(const Engine& engine) {
    const BuiltinMenu& m = engine.menu;
    // The question text shows only while confirm is set. The menu clears confirm after an answer
    // but leaves confirmed as it was, so without this test an old question would seem to be still
    // open.
    return {{"open", engine.tick.MenuOpen},
            {"question", m.confirm ? m.confirmed : ""},
            {"item", m.item},
            {"answer", m.answer},
            {"selectedSlot", m.selectedSlot},
            {"slotNames", m.slotNames},
            {"menuRoomOpen", engine.tick.MenuRoomOpen}};
}

// Asks the audio object about one channel, so engine.audio must be set before a dump. The volume
// is scaled by 100 and rounded to a whole number: 0.25 becomes 25. Tiny float differences
// therefore seldom show.
json channel(const Engine& engine, uint32_t handle) {
    const ChannelStatus s = engine.audio->status(handle);
    return {{"playing", s.playing}, {"volume", roundHalfEven(s.volume * 100.0)}};
}

json sound(const Engine& engine) {
    const SoundState& s = engine.sound;
    json sounds = json::array();
    for (int i = 1; i <= SoundState::kSounds; ++i) {
        if (s.sounds[i].name.empty()) continue;
        // The slot's object starts as the channel status and then gets its own keys. Since
        // "playing" comes from the audio object and the name from the slot, a named sound is
        // listed whether or not it still plays.
        json slot = channel(engine, s.sounds[i].channel);
        slot["slot"] = i;
        slot["name"] = s.sounds[i].name;
        sounds.push_back(slot);
    }
    json loops = json::array();
    for (int i = 1; i <= SoundState::kLoops; ++i) {
        if (s.loops[i].name.empty()) continue;
        json slot = channel(engine, s.loops[i].channel);
        slot["slot"] = i;
        slot["name"] = s.loops[i].name;
        // The requested volume stands beside the channel's actual one, so a loop that sounds at
        // another level than asked for can be recognised.
        slot["requestedVolume"] = s.loops[i].requestedVolume;
        loops.push_back(slot);
    }
    json voices = json::array();
    for (int i = 1; i <= SoundState::kVoices; ++i) {
        // Voices have no name here; a handle of 0 marks the slot as unused.
        if (s.voices[i] == 0) continue;
        json slot = channel(engine, s.voices[i]);
        slot["slot"] = i;
        voices.push_back(slot);
    }
    // The lookup may give null for the preset number, and the dump then holds an empty name.
    const Rdsp* preset = engine.world.dsp.at(s.defaultPreset);
    return {{"sounds", sounds},
            {"loops", loops},
            {"voices", voices},
            {"voicePlaying", s.voicePlaying},
            {"music",
             {{"current", s.currentMusic},
              {"a", channel(engine, s.music[0])},
              {"b", channel(engine, s.music[1])},
              {"crossfade", s.crossfade},
              {"crossfadeTarget", s.crossfadeTarget},
              {"volume", s.musicVolume},
              {"volumeTarget", s.musicVolumeTarget},
              {"fadeStep", s.fadeStep},
              {"ducking", s.ducking}}},
            {"soundVolume", s.soundVolume},
            {"speechVolume", s.speechVolume},
            {"defaultPreset", preset ? preset->name : ""}};
}

// Pads 1 and 2 as the scripts read them: the device, the axes and what is held.
json pads(const Engine& engine) {
    json all = json::array();
    for (const Rgamepad& pad : engine.input.gamepads) {
        json held = json::array();
        // Button names use the array index, which starts at 0. Holding index 2 and left gives
        // ["button2", "left"], as the buttons are added before the directions.
        for (std::size_t i = 0; i < pad.buttonhold.size(); ++i)
            if (pad.buttonhold[i]) held.push_back("button" + std::to_string(i));
        const std::pair<const char*, bool> directions[] = {{"up", pad.up_hold},
                                                           {"down", pad.down_hold},
                                                           {"left", pad.left_hold},
                                                           {"right", pad.right_hold}};
        for (const auto& [name, hold] : directions)
            if (hold) held.push_back(name);
        all.push_back({{"name", pad.devicename},
                       {"x", pad.X},
                       {"y", pad.Y},
                       {"z", pad.Z},
                       {"r", pad.R},
                       {"u", pad.U},
                       {"held", held}});
    }
    return all;
}

// The room-change transition: its progress, its type by name, the type restored after the next
// fade-in (-1 none), and the snapshot of the last scene: "wanted" until a frame takes it.
json transition(const RoomState& r) {
    const std::string_view name = transitionName(r.ScreenChangeType);
    // A type without a known name is written as its number, so readers must accept a string or a
    // number here. For the snapshot "wanted" is tested first and wins when both flags are set.
    return {{"fadeValue", r.FadeValue},
            {"type", name.empty() ? json(r.ScreenChangeType) : json(std::string(name))},
            {"savedType", r.savedChangeType},
            {"snapshot", r.snapshotWanted  ? "wanted"
                         : r.snapshotTaken ? "taken"
                                           : "none"}};
}

// The particle emitter as the scripts set it, its velocities and how many particles fly.
json particles(const Engine& engine) {
    const ParticleState& ps = engine.particles;
    const ParticleEmitter& e = ps.emitter;
    // Counts the flying particles by adding the active flags over the whole ring, since active
    // ones need not lie next to each other.
    int active = 0;
    for (const Particle& p : ps.ring)
        active += p.active;
    // The source is looked up only from index 1 up; a lower value means no object and gives an
    // empty name. The barrier is reduced to whether there is one.
    json dump = {{"running", e.running},
                 {"object", e.source >= 1 ? engine.world.objs.get(e.source).name : ""},
                 {"speed", e.speed},
                 {"spawnInterval", e.spawnInterval},
                 {"angle", e.angle},
                 {"spin", e.spin},
                 {"variation", e.variation},
                 {"view", e.view},
                 {"active", active},
                 {"barrier", !ps.barrier.empty()}};
    // The velocities of an emitter that is not set up mean nothing.
    if (e.speed != -1) {
        // The two velocity keys are absent while the speed is -1, so a reader has to test for them
        // before use.
        dump["velocity"] = json::array({e.vx, e.vy});
        dump["targetVelocity"] = json::array({e.targetVx, e.targetVy});
    }
    return dump;
}

// Developer mode: the console, the information pages, the pause and the game speed.
json developer(const Engine& engine) {
    // Collects the developer settings from four places: the developer state, the engine, its
    // timing and its tick state. The lines of engine.console are not among them; stateDump writes
    // those under its own top-level key.
    const DeveloperState& dev = engine.developer;
    const Rkonsole& k = dev.konsole;
    return {
        {"mode", engine.developerMode},
        {"holdTicks", dev.DevHoldTicks},
        {"console",
         {{"open", k.active}, {"input", k.zeile}, {"historyPos", k.pos}, {"scroll", k.scrollpos}}},
        {"infoPages",
         {{"shown", dev.InfoOverlay}, {"kind", dev.InfoPageKind}, {"page", dev.InfoPage}}},
        {"pause", engine.timing.paused},
        {"gameSpeed", engine.tick.GameSpeed},
        {"fpsGraph", dev.FpsGraph}};
}

// The film on show and the movie wait.
json film(const Engine& engine) {
    const FilmState& f = engine.film;
    // Decoder and frame are pointers that may be null: a film can have a name and a file yet no
    // decoder, and until a frame exists its number is given as 0. A sound channel of 0 means the
    // film has none.
    return {{"playing", f.playing()},
            {"name", f.name},
            {"file", f.file},
            {"countdown", f.countdown},
            {"decodable", f.decoder != nullptr},
            {"frameTime", f.frameMs},
            {"frame", f.frame ? f.frame->number : 0},
            {"sound", f.soundChannel != 0}};
}

json movieWait(const Engine& engine) {
    // The deadline is written even when no wait is on, so it has to be read together with "on".
    return {{"on", engine.timing.movieWait}, {"deadline", engine.timing.movieDeadlineMs}};
}

}  // namespace

json stateDump(const Engine& engine) {
    const World& w = engine.world;
    json rooms = json::array();
    // Rooms, characters and items share one rule: a record with an empty name is no entry. The
    // lists follow record order.
    for (const auto& [i, r] : w.rooms.records())
        if (!r.name.empty()) rooms.push_back(room(r));
    json characters = json::array();
    for (const auto& [i, c] : w.chars.records())
        if (!c.instance.empty()) characters.push_back(character(c));
    json items = json::array();
    for (const auto& [i, it] : w.items.records())
        if (!it.name.empty()) items.push_back({{"name", it.name}, {"state", it.zustand}});
    // The current room number may have no stored record, in which case the pointer is null and the
    // dump gives an empty name instead of failing.
    const Rroom* current = w.rooms.stored(w.globals.currentRoom);
    // The library's default object type sorts its keys, so the order of these lines does not
    // affect the output and a new key can go anywhere. The save slots are worked out from the
    // folders, so they can differ between two dumps of the same play state.
    json dump = {
        {"tick", engine.tick.TickCounter},
        {"inGameTicks", engine.timing.inGameTicks},
        {"engineState", std::string(toText(w.globals.EngineState))},
        {"screenState", std::string(toText(engine.tick.ScreenState))},
        {"transition", transition(engine.room)},
        {"currentRoom", current ? current->name : ""},
        {"focus", w.globals.focusCharacter},
        {"variables", variables(engine)},
        {"booleans", booleans(engine)},
        {"rooms", rooms},
        {"characters", characters},
        {"items", items},
        {"sharedInventories", sharedInventories(engine)},
        {"groups", groups(w)},
        {"texts", texts(engine)},
        {"textSceneRows", textSceneRows(w)},
        {"script", scriptState(engine)},
        {"textScene", textScene(w.textmode)},
        {"actionText", composeActionText(engine)},
        {"interaction", interaction(engine)},
        {"hoverId", elementText(engine.interaction.HoverId)},
        {"mouse", json::array({engine.interaction.MouseX, engine.interaction.MouseY})},
        {"console", engine.console.lines()},
        {"saveSlots", savedSlots(engine.folders)},
        {"sound", sound(engine)},
        {"effects", effects(engine)},
        {"menu", menu(engine)},
        {"skipping", skipInProgress(engine)},
        {"pads", pads(engine)},
        {"particles", particles(engine)},
        {"developer", developer(engine)},
        {"film", film(engine)},
        {"movieWait", movieWait(engine)},
    };
    return dump;
}

bool writeStateDump(const Engine& engine, const std::filesystem::path& file) {
    // Writes with an indent of 2 and a closing newline. The library throws while turning the tree
    // into text if a string is not valid UTF-8; the false result covers a failed write.
    return writeFileSafely(file, stateDump(engine).dump(2) + "\n").ok;
}

}  // namespace qm

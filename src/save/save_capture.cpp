/*
 * Copies the state of the running game into a SaveGame without changing the engine. captureSave
 * calls one helper for each larger part and handles the small line groups itself. Records in the
 * tables of scripts, variables, items, rooms, groups and characters are skipped when their name is
 * empty, which marks an unused slot. The helpers turn engine arrays counted from 1 into saved
 * arrays counted from 0 and pack some values into other forms, such as a bolt's colour; the apply
 * code undoes exactly these steps, so both sides must change together.
 */
#include "save/save_capture.h"

#include <cmath>

#include "game/engine.h"
#include "util/numbers.h"

namespace qm {

namespace {

// An item without a matching count is saved as 1: items a, b with the single count 3 give a 3 and
// b 1. Surplus counts are ignored.
SavedInventory savedInventory(const TStringList& items, const TIntegerList& counts) {
    SavedInventory out;
    for (std::size_t k = 0; k < items.size(); ++k)
        out.push_back({items[k], k < counts.size() ? counts[k] : 1});
    return out;
}

// Reads elements 1 to 3; element 0, if the array has one, is not part of the colour.
template <class A>
Rgb rgbOf(const A& a) {
    return {static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2]), static_cast<int32_t>(a[3])};
}

template <class A>
StateQueue queueOf(const A& a) {
    StateQueue q{};
    for (int k = 1; k <= kStateQueue; ++k)
        q[k - 1] = a[k];
    return q;
}

// Gathers the global settings. The optional fields are always filled here; they are optional for
// the sake of files that lack them.
SaveHeader header(const Engine& engine) {
    const World& world = engine.world;
    SaveHeader h;
    h.focus = world.globals.focusCharacter;
    h.previousFocus = world.globals.previousFocus;
    h.room = world.globals.currentRoom;
    // The volume the game asked for; a fade under way is not kept.
    h.musicVolume = engine.sound.musicVolumeTarget;
    // Only the first shared inventory's position is kept, though the contents of all are saved
    // below.
    h.inventoryPos = engine.inventories.SharedInventory[1].pos;
    h.font = engine.ui.DefaultFont;
    // A one-off transition of a running room change is not the game's choice.
    h.screenChange = engine.room.savedChangeType >= 0 ? engine.room.savedChangeType
                                                      : engine.room.ScreenChangeType;
    h.textOn = engine.ui.TextEnabled;
    h.textSpeed = engine.ui.TextSpeed;
    h.offColour = world.settings.OffColor;
    h.taskbarOn = world.settings.TaskbarOn;
    h.taskbarPopup = world.settings.AutoTaskbar;
    // Stopped timers, with a countdown below 1, are left out. The slot number is not stored, only
    // the order.
    for (const TimerSlot& t : engine.script.timers)
        if (t.countdown >= 1) h.timers.push_back(t);
    h.inTextScene = world.textmode.intextscene;
    h.textSceneLevel = world.textmode.currentlevel;
    h.textScene = world.textmode.name_of_scene;
    for (int i = 1; i <= kInventories; ++i) {
        const Inventory& inv = engine.inventories.SharedInventory[i];
        h.shared[i - 1] = savedInventory(inv.items, inv.counts);
    }
    return h;
}

// Saves the full grid of levels and rows for each named script, even where no row was ever shown.
// The name is the key in the save, while the index s serves only to read the rows.
void rows(const World& world, SaveGame& save) {
    for (const auto& [s, script] : world.cutscenes.records()) {
        if (script.name.empty()) continue;
        SavedRows r{script.name, {}};
        for (int level = 1; level <= kTextSceneLevels; ++level) {
            for (int row = 1; row <= kTextSceneRows; ++row) {
                const uint8_t v = world.textmode.rows.get(s, level, row);
                // The marker for a row not shown yet is written as -1, which keeps it apart from
                // the real values 0 and 1 in the signed field.
                r.values[level - 1][row - 1] = v == TextSceneRows::kNotShown ? -1 : v;
            }
        }
        save.rows.push_back(std::move(r));
    }
}

void variables(const World& world, SaveGame& save) {
    for (const auto& [i, b] : world.gamebools.records())
        if (!b.name.empty()) save.booleans.push_back(b);
    for (const auto& [i, v] : world.gameints.records())
        if (!v.name.empty()) save.variables.push_back(v);
}

// Fills two lists in one pass: each named room, and the named objects inside it. An unnamed room
// is skipped together with its objects.
void rooms(const World& world, SaveGame& save) {
    for (const auto& [i, room] : world.rooms.records()) {
        if (room.name.empty()) continue;
        SavedRoom r{room.name,         room.position,        room.sollpos,
                    rgbOf(room.light), rgbOf(room.lightist), {}};
        // Sets a bit for each blocked cell and clears it for each free one, under the key that
        // applyRoom reads back.
        for (int y = 1; y <= kWalkmapHeight; ++y)
            for (int x = 1; x <= kWalkmapWidth; ++x)
                r.blocked.set(Walkmap::cellKey(x, y), room.walkmap.blocked(x, y));
        save.rooms.push_back(std::move(r));
        for (const auto& [j, o] : room.objekt.records()) {
            if (o.instance.empty()) continue;
            // The room's name is taken from the engine's record, because r has been moved from by
            // now. Together with the instance name it identifies the object on loading.
            save.objects.push_back({room.name, o.instance, o.zustand, o.inst_zustand, o.sollpos,
                                    o.position, rgbOf(o.lightist), rgbOf(o.lightsoll), o.movespeed,
                                    o.alphaist, o.alphasoll, queueOf(o.zustand_speicher)});
        }
    }
}

// Of the zoom only the target is kept, not the current value, and of the inventory positions only
// the first. On loading, the zoom therefore starts at its target.
SavedCharacter character(const Rroomchar& c) {
    SavedCharacter s;
    s.instance = c.instance;
    s.iswhere = c.iswhere;
    s.x = c.position.x;
    s.y = c.position.y;
    s.walkto = c.walkto;
    s.lookto = c.lookto;
    s.startdirection = c.startdirection;
    s.aktion = c.aktion;
    s.lightist = rgbOf(c.lightist);
    s.lightsoll = rgbOf(c.lightsoll);
    s.usefont = c.usefont;
    s.charzoom = c.charzoom_soll;
    s.walksound = c.walksound_name;
    s.alphaist = c.alphaist;
    s.alphasoll = c.alphasoll;
    s.islinked = c.islinked;
    s.linkedto = c.linkedto;
    s.linkx = c.linkx;
    s.linky = c.linky;
    s.queue = queueOf(c.zustandspeicher);
    s.inventoryPos = c.inventory_pos[1];
    for (int i = 1; i <= kInventories; ++i)
        s.inventories[i - 1] = savedInventory(c.inventory[i], c.inventorycount[i]);
    return s;
}

// Designated initialisers must follow the order in which the struct declares its fields, which is
// why angle, variation and spin are not side by side. The four velocities go by position, targets
// before current values, and applyParticles relies on that.
SavedParticles particles(const ParticleEmitter& e) {
    return {.active = e.running,
            .spawnInterval = e.spawnInterval,
            .speed = e.speed,
            .arg4 = e.angle,
            .arg6 = e.variation,
            .definition = e.source,
            .counterA = e.spawnCounter,
            .arg5 = e.spin,
            .counterB = e.preRun,
            .reals = {e.targetVx, e.targetVy, e.vx, e.vy}};
}

// The target goes into the colour field and the alpha into the value field; applyOverlay reads
// them back from there.
SavedOverlay overlay(const FadingOverlay& o) {
    return {o.on, o.target, o.alpha, o.fade, o.frame};
}

// The screen effects. The monitor's frame count belongs to drawing and is written as it starts.
SavedEffects effects(const Engine& engine) {
    const EffectState& fx = engine.effects;
    const TickState& tick = engine.tick;
    SavedEffects e;
    e.fog = overlay(fx.fog);
    e.noise = overlay(fx.noise);
    e.colourNoise = overlay(fx.colourNoise);
    e.scanlines = fx.scanlines;
    // The alpha fills just the low byte of the colour field, the part that the mask in
    // applyEffects keeps. The monitor and glow strengths are stored the same way.
    e.scanlineColour = fx.scanlineAlpha;
    e.monitor = fx.monitor;
    e.monitorColour = fx.monitorAlpha;
    e.monitorOffset = fx.monitorRoll;
    e.monitorCounter = 1;
    e.super8 = fx.super8.on;
    e.super8Counter = fx.super8.brightness;
    e.slowMotion = tick.slowMotionActive;
    e.slowMotionValue = tick.SlowMotionLevel;
    e.slowMotionTarget = tick.slowMotionTarget;
    e.slowMotionFade = tick.slowMotionFade;
    e.gameSpeed = tick.GameSpeed;
    e.timerSpeed = tick.timerSpeed;
    e.flip = fx.flip;
    e.mirror = fx.mirror;
    // The engine has only a level, with 0 for off; the save splits it into a flag and a level, so
    // level 2 becomes true and 2.
    e.pixelate = fx.pixelateLevel > 0;
    e.pixelateLevel = fx.pixelateLevel;
    e.smoothing = fx.SmoothScaling;
    e.glow = fx.glow;
    e.glowColour = fx.glowStrength;
    // Shifts the enum to count from 1: value 0 is saved as 1 and value 4 as 5.
    e.glowKind = static_cast<int32_t>(fx.glowType) + 1;
    e.glowFade = fx.glowFade;
    e.glowFlag = fx.glowRising;
    e.glowIntensity = fx.glowIntensity;
    e.heat = fx.heat.on;
    e.heatFade = fx.heat.fade;
    e.motionBlur = fx.motionBlur;
    e.motionBlurValue = fx.motionBlurAlpha;
    e.drugged = fx.drugged.on;
    e.druggedValue = fx.drugged.amplitude;
    e.underwater = fx.underwater;
    e.negative = fx.negative;
    e.warpspeed = fx.warpspeed;
    e.warpspeedValue = fx.warpspeedValue;
    return e;
}

SavedZoom darkAndZoom(const EffectState& fx) {
    return {fx.classicDark,
            fx.zoom.on,
            {static_cast<int32_t>(roundHalfEven(fx.zoomCentre.x)),
             static_cast<int32_t>(roundHalfEven(fx.zoomCentre.y)), fx.zoom.target, fx.ZoomPercent}};
}

// A bolt's colour as the game writes colours: red in the low byte.
SavedBolt bolt(const LightningBolt& b) {
    // With red 255, green 128 and blue 0 the colour is 255 + 128 * 256 = 33023.
    return {b.active, b.start.x,  b.start.y,
            b.end.x,  b.end.y,    b.segments,
            b.spread, b.interval, b.red | b.green << 8 | b.blue << 16};
}

// donothing is tested first, so it wins if both flags are set, and the intelligent flag is then
// not kept. With neither set the mode is "cla".
std::string interfaceMode(const Rmouse& mouse) {
    if (mouse.donothing) return "not";
    return mouse.intelligent ? "int" : "cla";
}

}  // namespace

SaveGame captureSave(const Engine& engine) {
    const World& world = engine.world;
    SaveGame save;
    save.header = header(engine);
    rows(world, save);
    variables(world, save);
    for (const Rfunction& f : engine.script.functions)
        if (!f.scriptname.empty()) save.functions.push_back({f.scriptname, f.loopcount});
    // Empty text lines are saved too, with their slot number, so that loading also overwrites
    // lines that were in use before it.
    for (int i = 1; i <= kMaxTextLines; ++i)
        save.texts.push_back({i, engine.texts[i]});
    for (const auto& [i, item] : world.items.records())
        if (!item.name.empty()) save.items.push_back({item.name, item.zustand});
    rooms(world, save);
    for (const auto& [i, g] : world.groups.records()) {
        if (g.name.empty()) continue;
        // The slot number is stored beside the name, because applyGroup puts the group back by
        // number.
        SavedGroup s{i, g.name, {}};
        for (int k = 1; k <= kMaxGroupMembers; ++k)
            s.objs[k - 1] = g.objs[k];
        save.groups.push_back(std::move(s));
    }
    for (const auto& [i, c] : world.chars.records())
        if (!c.instance.empty()) save.characters.push_back(character(c));
    save.particles = particles(engine.particles.emitter);
    save.effects = effects(engine);
    save.darkAndZoom = darkAndZoom(engine.effects);
    // The optional must hold its array before the loop can write into it; emplace creates it with
    // default bolts, and each is then replaced.
    save.lightning.emplace();
    for (int n = 1; n <= kLightningBolts; ++n)
        (*save.lightning)[n - 1] = bolt(engine.effects.bolts[n]);
    save.language = world.globals.currentLanguage;
    save.runSpeed = engine.characters.RunFactor;
    save.interfaceMode = interfaceMode(world.mouse);
    save.offAlign = engine.ui.OffAlign;
    save.offRelative = engine.ui.OffPosMode != 0;
    return save;
}

}  // namespace qm

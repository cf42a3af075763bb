/*
 * Writes a parsed save into the running engine, changing its existing rooms, characters and items
 * in place. applySave is the entry point: clearRunState first empties the tables a save refills,
 * applyHeader sets the global state, and the line groups follow. Scripts, rooms, objects, items
 * and characters are found by name, text lines and groups by slot number, and a failed lookup
 * leaves the engine unchanged for that entry. Engine arrays here count from 1 and saved arrays
 * from 0, so the loops shift the index by one. Optional values that are absent mostly keep what
 * the engine has.
 */
#include "save/save_apply.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "audio/sounds.h"
#include "chars/character_basics.h"
#include "chars/walk_sound.h"
#include "game/cursor_slots.h"
#include "game/effect_rules.h"
#include "game/engine.h"
#include "game/loading/runtime_reset.h"
#include "game/particles.h"
#include "world/lang_text.h"
#include "world/lookups.h"

namespace qm {

namespace {

// Items and counts are parallel lists, so they are emptied and filled together to keep each count
// at its item's index. Repeated item names stay separate entries, and an empty saved inventory
// leaves both lists empty.
void refill(const SavedInventory& saved, TStringList& items, TIntegerList& counts) {
    items.clear();
    counts.clear();
    for (const SavedItemCount& entry : saved) {
        items.push_back(entry.item);
        counts.push_back(entry.count);
    }
}

// Maps rgb[0..2] to a[1..3]. The cast takes the element type from the target, so one template
// serves colour arrays of different element types; a narrower type cuts the value without
// clamping.
template <class A>
void setRgb(A& a, const Rgb& rgb) {
    for (int k = 1; k <= 3; ++k)
        a[k] = static_cast<std::remove_reference_t<decltype(a[k])>>(rgb[k - 1]);
}

// Counterpart of queueOf in the capture code. Each state is cut to a byte, so 257 would arrive as
// 1.
template <class A>
void setQueue(A& a, const StateQueue& q) {
    for (int k = 1; k <= kStateQueue; ++k)
        a[k] = static_cast<uint8_t>(q[k - 1]);
}

// What a save replaces rather than overwrites.
void clearRunState(Engine& engine) {
    // Runs before anything is applied, because variables and functions are later placed in slots
    // that are found by an empty name. Old entries left here would take up those slots and live on
    // beside the loaded ones.
    World& world = engine.world;
    for (auto [i, c] : world.chars.records())
        if (!c.instance.empty()) c.speaktime = 0;
    Rcutmode& cut = engine.script.cutmode;
    cut.jumpover = false;
    cut.lastmusic.clear();
    cut.lastroom.clear();
    stopVoicesAndSounds(engine, 5, 10);  // the first five voices and ten sounds
    for (Rfunction& f : engine.script.functions)
        f = Rfunction{};
    // The names go together with the records they belong to. Booleans are not emptied in this
    // function; applySave overwrites them by name instead.
    world.gameintNames.clear();
    for (auto [i, v] : world.gameints.records()) {
        v.name.clear();
        v.isstring = false;
        v.text.clear();
        v.wert = 0;
    }
    for (Rrecentnum& r : engine.script.recent)
        r.name = kUnsetRecentName;
    // Groups absent from the save therefore do not survive the load; applyGroup writes into the
    // emptied table.
    world.groups.clear();
    for (TimerSlot& t : engine.script.timers)
        t = TimerSlot{};
    clearParticles(engine);
}

// Optional header fields that are absent keep the engine's current value; the plain ones are
// always written, with the struct's default if nothing else was set.
void applyHeader(Engine& engine, const SaveHeader& h) {
    World& world = engine.world;
    world.globals.focusCharacter = h.focus;
    world.globals.previousFocus = h.previousFocus;
    world.globals.currentRoom = h.room;
    InventoryState& inv = engine.inventories;
    if (h.inventoryPos) inv.SharedInventory[1].pos = *h.inventoryPos;
    // Limits the target to 0..1000, so a saved 1500 becomes 1000 and -5 becomes 0.
    if (h.musicVolume) engine.sound.musicVolumeTarget = std::clamp(*h.musicVolume, 0, 1000);
    engine.ui.DefaultFont = h.font;
    engine.room.ScreenChangeType = h.screenChange;
    // -1 means that no one-off transition is pending. With an older value of 0 or more left here,
    // the next capture would save that one instead of ScreenChangeType.
    engine.room.savedChangeType = -1;
    engine.ui.TextEnabled = h.textOn;
    engine.ui.TextSpeed = h.textSpeed;
    world.settings.OffColor = static_cast<uint32_t>(h.offColour);
    world.settings.TaskbarOn = h.taskbarOn;
    // The save has no field of its own for the action text, so it follows the taskbar flag.
    world.settings.ActionTextOn = h.taskbarOn;
    world.settings.AutoTaskbar = h.taskbarPopup;
    // Saved timers are packed from slot 1 upwards: timers that ran in slots 2 and 5 come back in
    // slots 1 and 2. Entries beyond kMaxTimerSlots are dropped, and the slots after the last one
    // stay as clearRunState reset them.
    for (std::size_t k = 0; k < h.timers.size() && k < kMaxTimerSlots; ++k)
        engine.script.timers[static_cast<int>(k) + 1] = h.timers[k];
    Rtextmode& tm = world.textmode;
    tm.intextscene = h.inTextScene;
    tm.currentlevel = h.textSceneLevel;
    tm.name_of_scene = h.textScene;
    // The scene's offer is built anew and fades in, as after a chosen row.
    tm.phase = 1;
    tm.SceneEnding = false;
    tm.SceneFadingIn = true;
    tm.SceneFade = 0;
    tm.SceneInputDelay = 0;
    for (int i = 1; i <= kInventories; ++i)
        refill(h.shared[i - 1], inv.SharedInventory[i].items, inv.SharedInventory[i].counts);
}

// The script is stored by name and its index looked up here, so a changed order of the cutscenes
// does no harm. The cast to a byte turns the saved -1 (not shown yet) into 255.
void applyRows(World& world, const SavedRows& r) {
    const int script = findCutscene(world, r.script);
    if (script < 1) return;
    for (int level = 1; level <= kTextSceneLevels; ++level)
        for (int row = 1; row <= kTextSceneRows; ++row)
            world.textmode.rows.set(script, level, row,
                                    static_cast<uint8_t>(r.values[level - 1][row - 1]));
}

// Starts a saved function in the first slot without a script name. If the same name already
// occupies a slot, the first entry wins and the second is ignored; with no free slot the function
// is dropped. The slot is reset only after the script has been found, so an unknown name uses none
// up.
void applyFunction(Engine& engine, const SavedFunction& saved) {
    auto& functions = engine.script.functions;
    for (const Rfunction& f : functions)
        if (f.scriptname == saved.name) return;
    auto free = std::find_if(functions.begin(), functions.end(),
                             [](const Rfunction& f) { return f.scriptname.empty(); });
    if (free == functions.end()) return;
    const int script = findCutscene(engine.world, saved.name);
    if (script < 1) return;
    *free = Rfunction{};
    free->scriptname = saved.name;
    free->loopcount = saved.loopcount;
    // The script text is not in the save; it is taken from the cutscene as currently loaded, and
    // only the name and loop count come from the file.
    free->scriptpart = engine.world.cutscenes.get(script).skript;
}

// Copies field by field instead of assigning the whole line, since the other members of the saved
// text carry no meaning and would overwrite live values in the slot.
void applyText(Engine& engine, const SavedText& saved) {
    RTextline* t = engine.texts.at(saved.index);
    if (!t) return;
    const RTextline& s = saved.text;
    t->name = s.name;
    t->zeigen = s.zeigen;
    t->realtext = s.realtext;
    t->showntext = s.showntext;
    t->pos = s.pos;
    t->fontnum = s.fontnum;
    t->farbe = s.farbe;
    t->binded = s.binded;
    t->bindtext = s.bindtext;
    t->sollpos = s.sollpos;
    t->goesdown = s.goesdown;
    t->align = s.align;
    t->movespeed = s.movespeed;
}

void applyRoom(World& world, const SavedRoom& saved) {
    // Index 0 or below means not found, as with the other finders used here; valid records start
    // at 1.
    const int index = findRoom(world, saved.name);
    if (index < 1) return;
    Rroom& room = world.rooms[index];
    room.position = saved.position;
    room.sollpos = saved.sollpos;
    setRgb(room.light, saved.light);
    if (saved.lightist) setRgb(room.lightist, *saved.lightist);
    // Every cell is written, free ones included, so blocks set since the save disappear.
    // Walkmap::cellKey gives the bit position here and in the capture, which keeps both in the
    // same order.
    for (int y = 1; y <= kWalkmapHeight; ++y)
        for (int x = 1; x <= kWalkmapWidth; ++x)
            room.walkmap.setBlocked(x, y, saved.blocked[Walkmap::cellKey(x, y)]);
}

// An instance name is looked up only within its own room, so both names must match. Position,
// light, speed and alpha are optional, and an absent one leaves the object's present value.
void applyObject(World& world, const SavedObject& saved) {
    const int r = findRoom(world, saved.room);
    if (r < 1) return;
    Rroom& room = world.rooms[r];
    const int j = findRoomObject(room, saved.instance);
    if (j < 1) return;
    Rroomobj& o = room.objekt[j];
    o.zustand = saved.zustand;
    o.inst_zustand = saved.inst_zustand;
    if (saved.sollpos) o.sollpos = *saved.sollpos;
    if (saved.position) o.position = *saved.position;
    if (saved.lightist) setRgb(o.lightist, *saved.lightist);
    if (saved.lightsoll) setRgb(o.lightsoll, *saved.lightsoll);
    if (saved.movespeed) o.movespeed = *saved.movespeed;
    if (saved.alphaist) o.alphaist = static_cast<uint8_t>(*saved.alphaist);
    if (saved.alphasoll) o.alphasoll = static_cast<uint8_t>(*saved.alphasoll);
    setQueue(o.zustand_speicher, saved.queue);
}

// The number is the slot the group had when it was saved. All member places are written, so unused
// ones become empty strings.
void applyGroup(World& world, const SavedGroup& saved) {
    RGroup* g = world.groups.at(saved.number);
    if (!g) return;
    g->name = saved.name;
    for (int k = 1; k <= kMaxGroupMembers; ++k)
        g->objs[k] = saved.objs[k - 1];
}

void applyCharacter(Engine& engine, const SavedCharacter& saved) {
    World& world = engine.world;
    const int index = findCharacter(world, saved.instance);
    if (index < 1) return;
    Rroomchar& c = world.chars[index];
    c.iswhere = saved.iswhere;
    c.position = {static_cast<float>(saved.x), static_cast<float>(saved.y)};
    c.walkto = saved.walkto;
    c.lookto = saved.lookto;
    c.startdirection = static_cast<uint8_t>(saved.startdirection);
    c.aktion = saved.aktion;
    setRgb(c.lightist, saved.lightist);
    setRgb(c.lightsoll, saved.lightsoll);
    c.usefont = saved.usefont;
    // Without a saved zoom the character takes that of its look, found through sourcenum, not the
    // zoom it has at the moment.
    c.charzoom_soll = saved.charzoom ? *saved.charzoom : world.looks.get(c.sourcenum).charzoom;
    // An empty name leaves the current walk sound alone.
    if (!saved.walksound.empty())
        setWalkSound(engine, activeCharacterSlot(world, c.instance), saved.walksound);
    c.alphaist = static_cast<uint8_t>(saved.alphaist);
    c.alphasoll = static_cast<uint8_t>(saved.alphasoll);
    c.islinked = saved.islinked;
    c.linkedto = saved.linkedto;
    c.linkx = saved.linkx;
    c.linky = saved.linky;
    // Only the target zoom is saved, so the current zoom is set equal to it. A zoom that was still
    // under way when saving is finished at once after loading. This must come after charzoom_soll
    // is set.
    c.charzoom_ist = c.charzoom_soll;
    c.lastwalkto = {99, 99};
    c.lookbackup.clear();
    setQueue(c.zustandspeicher, saved.queue);
    // A save holds the position of the first inventory only; the others go back to 1.
    c.inventory_pos.fill(1);
    c.inventory_pos[1] = saved.inventoryPos;
    for (int i = 1; i <= kInventories; ++i)
        refill(saved.inventories[i - 1], c.inventory[i], c.inventorycount[i]);
}

// The saved emitter, then set up again by its definition's name. The velocities come first, so
// that a running emitter keeps gliding from where it was. A definition index of 0 reads as the
// name "nix"; -1 (the emitter of a fresh game) and any index naming no definition read as no
// object, which leaves the emitter unset.
void applyParticles(Engine& engine, const SavedParticles& p) {
    ParticleEmitter& e = engine.particles.emitter;
    e.running = p.active;
    e.spawnInterval = p.spawnInterval;
    e.speed = p.speed;
    e.angle = p.arg4;
    e.variation = p.arg6;
    e.source = p.definition;
    e.spawnCounter = p.counterA;
    e.spin = p.arg5;
    e.preRun = std::clamp(p.counterB, 0, kParticlePreRunTicks);
    // A damaged file's "nan" or huge velocity would leave particles nowhere on screen for good.
    const auto velocity = [](double v) {
        return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0;
    };
    e.targetVx = velocity(p.reals[0]);
    e.targetVy = velocity(p.reals[1]);
    e.vx = velocity(p.reals[2]);
    e.vy = velocity(p.reals[3]);
    const std::string definition =
        p.definition == 0 ? std::string("nix") : engine.world.objs.get(p.definition).name;
    // The call takes a density, so the interval is turned back: an interval of 51 gives 151 - 51 =
    // 100.
    setParticles(engine, {.object = definition,
                          .speed = p.speed,
                          .density = 151 - p.spawnInterval,
                          .angle = p.arg4,
                          .spin = p.arg5,
                          .variation = p.arg6});
}

void applyOverlay(FadingOverlay& o, const SavedOverlay& saved) {
    o.on = saved.on;
    // The capture stores the overlay's target in the colour field; only the low byte counts, so
    // 0x1234 gives 0x34.
    o.target = static_cast<uint8_t>(saved.colour & 0xFF);
    o.alpha = saved.value;
    o.fade = saved.fade;
    o.frame = std::clamp(saved.counter, 0, 15);
}

// The effect lines, then what is rebuilt rather than read: super8's lines, the heat rows and
// the motion-blur ring start afresh, the underwater stripes from the top, and a drugged wobble
// stands still. The monitor's frame count belongs to drawing.
void applyEffects(Engine& engine, const SavedEffects& e) {
    EffectState& fx = engine.effects;
    TickState& tick = engine.tick;
    fx.motionBlur = false;
    applyOverlay(fx.fog, e.fog);
    applyOverlay(fx.noise, e.noise);
    applyOverlay(fx.colourNoise, e.colourNoise);
    fx.scanlines = e.scanlines;
    fx.scanlineAlpha = static_cast<uint8_t>(e.scanlineColour & 0xFF);
    fx.monitor = e.monitor;
    fx.monitorAlpha = static_cast<uint8_t>(e.monitorColour & 0xFF);
    fx.monitorRoll = e.monitorOffset;
    fx.super8.on = e.super8;
    fx.super8.brightness = std::clamp(e.super8Counter, 1, 5);
    tick.slowMotionActive = e.slowMotion;
    tick.SlowMotionLevel = e.slowMotionValue;
    tick.slowMotionTarget = e.slowMotionTarget;
    tick.slowMotionFade = e.slowMotionFade;
    tick.GameSpeed = e.gameSpeed;
    tick.timerSpeed = e.timerSpeed;
    fx.flip = e.flip;
    fx.mirror = e.mirror;
    // Level 0 means off, so the flag and the level become one number: switched on with level 0
    // gives 1, with level 7 gives 3, and switched off gives 0 whatever the level.
    fx.pixelateLevel = e.pixelate ? std::clamp(e.pixelateLevel, 1, 3) : 0;
    fx.SmoothScaling = e.smoothing;
    fx.glow = e.glow;
    fx.glowStrength = static_cast<uint8_t>(e.glowColour & 0xFF);
    // Saved kinds count from 1, the enum from 0: kind 3 becomes value 2. Clamping before the
    // subtraction keeps a damaged 0 or 9 within values 0..4.
    fx.glowType = static_cast<GlowType>(std::clamp(e.glowKind, 1, 5) - 1);
    fx.glowFade = e.glowFade;
    fx.glowRising = e.glowFlag;
    fx.glowIntensity = std::clamp(e.glowIntensity, 0.0, 1.0);
    fx.heat.on = e.heat;
    fx.heat.fade = e.heatFade;
    fx.motionBlur = e.motionBlur;
    fx.motionBlurAlpha = static_cast<uint8_t>(e.motionBlurValue);
    fx.drugged.on = e.drugged;
    fx.drugged.amplitude = e.druggedValue;
    fx.underwater = e.underwater;
    fx.negative = e.negative;
    fx.warpspeed = e.warpspeed;
    fx.warpspeedValue = e.warpspeedValue;

    // The rebuilding waits until all fields are set, and each step runs only for an effect that is
    // on.
    if (fx.super8.on) placeSuper8Lines(engine);
    if (fx.heat.on) buildHeatRows(engine);
    if (fx.motionBlur) restartMotionBlur(engine);
    if (fx.underwater) fx.underwaterScroll = 1;
    if (fx.drugged.on) fx.wobbleActive = false;
}

// The four zoom numbers go by position: centre x, centre y, target percent, current percent.
// Target and current are kept apart, so a zoom under way can continue.
void applyDarkAndZoom(EffectState& fx, const SavedZoom& saved) {
    fx.classicDark = saved.classicDark;
    fx.zoom.on = saved.zoomOn;
    const auto& z = saved.zoom;
    fx.zoomCentre = {static_cast<float>(z[0]), static_cast<float>(z[1])};
    fx.zoom.target = z[2];
    fx.ZoomPercent = z[3];
}

// The bolts' settings; their points are formed again on their next interval.
void applyBolt(LightningBolt& bolt, const SavedBolt& saved) {
    bolt.active = saved.on;
    bolt.start = {saved.x1, saved.y1};
    bolt.end = {saved.x2, saved.y2};
    bolt.segments = saved.segments;
    bolt.spread = saved.spread;
    bolt.interval = saved.interval;
    // Red is in the low byte: 0x102030 gives red 0x30, green 0x20 and blue 0x10. The shift binds
    // tighter than the mask, so no brackets are needed.
    bolt.red = static_cast<uint8_t>(saved.colour & 0xFF);
    bolt.green = static_cast<uint8_t>(saved.colour >> 8 & 0xFF);
    bolt.blue = static_cast<uint8_t>(saved.colour >> 16 & 0xFF);
}

// Any word other than "int" and "not", such as "cla", clears both flags. The right-click mode is
// worked out last because rightClickMode is handed the mouse with the new flags.
void applyInterfaceMode(World& world, const std::string& mode) {
    Rmouse& m = world.mouse;
    m.intelligent = mode == "int";
    m.donothing = mode == "not";
    m.rightclick = rightClickMode(m, world.settings.verbCoinOn && world.settings.coinOnRightClick);
}

}  // namespace

void applySave(Engine& engine, const SaveGame& save) {
    World& world = engine.world;
    clearRunState(engine);
    applyHeader(engine, save.header);
    for (const SavedRows& r : save.rows)
        applyRows(world, r);
    // A boolean with a known name is overwritten in its slot; an unknown one takes a free slot. If
    // at() yields no record, the value is dropped. Booleans the save does not mention keep their
    // value.
    for (const RGamebool& b : save.booleans) {
        int i = findGameBool(world, b.name);
        if (i < 1) i = firstFreeGameBool(world);
        if (RGamebool* record = world.gamebools.at(i)) *record = b;
    }
    // No search by name is needed here, since clearRunState emptied all these records. Two saved
    // entries with the same name would therefore take two slots.
    for (const Rgameint& v : save.variables)
        if (Rgameint* record = world.gameints.at(firstFreeGameInt(world))) *record = v;
    // The loops above write records directly without updating these name tables, so both are
    // emptied to leave no entry from before the load.
    world.gameboolNames.clear();
    world.gameintNames.clear();
    for (const SavedFunction& f : save.functions)
        applyFunction(engine, f);
    for (const SavedText& t : save.texts)
        applyText(engine, t);
    for (const SavedItem& saved : save.items) {
        const int i = findItem(world, saved.name);
        if (i < 1) continue;
        RItem& item = world.items[i];
        item.zustand = saved.zustand;
        // The save holds only an item's current state, so states still queued from the game before
        // loading are removed.
        item.zustand_speicher.fill(0);
    }
    for (const SavedRoom& r : save.rooms)
        applyRoom(world, r);
    for (const SavedObject& o : save.objects)
        applyObject(world, o);
    for (const SavedGroup& g : save.groups)
        applyGroup(world, g);
    for (const SavedCharacter& c : save.characters)
        applyCharacter(engine, c);
    if (save.particles) applyParticles(engine, *save.particles);
    if (save.effects) applyEffects(engine, *save.effects);
    if (save.darkAndZoom) applyDarkAndZoom(engine.effects, *save.darkAndZoom);
    // The bolts are saved as one block: either all of them are applied or none.
    if (save.lightning) {
        for (int n = 1; n <= kLightningBolts; ++n)
            applyBolt(engine.effects.bolts[n], (*save.lightning)[n - 1]);
    }
    if (save.language) translateInterfaceWords(world, *save.language);
    if (save.runSpeed) engine.characters.RunFactor = *save.runSpeed;
    if (save.interfaceMode) applyInterfaceMode(world, *save.interfaceMode);
    if (save.offAlign) {
        engine.ui.OffAlign = *save.offAlign;
        // The mode is written only together with the alignment; offRelative alone has no effect.
        engine.ui.OffPosMode = save.offRelative ? 1 : 0;
    }
}

}  // namespace qm

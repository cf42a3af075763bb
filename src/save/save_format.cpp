/*
 * Turns a SaveGame into the lines of a save file. formatSave creates one SaveWriter over its
 * result vector and runs it through the save: first the untagged header, then the repeated groups,
 * then the optional closing groups. The SaveWriter methods append to that shared vector, so call
 * order is file order. Most groups are one line of ";"-joined fields led by a tag, and some add
 * further lines whose meaning rests only on their position. SaveReader takes fields and lines by
 * the same positions, so both sides must change together.
 */
#include "save/save_format.h"

#include <algorithm>

#include "util/numbers.h"
#include "util/real_format.h"

namespace qm {

namespace {

// The reader takes nonzero whole numbers as true, so "-1" comes back as true and "0" as false.
std::string boolText(bool on) {
    return on ? "-1" : "0";
}

// Used for the fields that the reader checks with yes(), which compares with the exact text "yes";
// boolText's "-1" would read as false there.
std::string yesNo(bool on) {
    return on ? "yes" : "no";
}

std::string num(int64_t value) {
    return std::to_string(value);
}

// Drops the fraction of positions kept as floating point. The parser reads text positions with
// integer(), so these fields have to be whole numbers.
std::string rounded(double value) {
    return num(roundHalfEven(value));
}

// Fields joined by ";".
std::string join(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& f : fields) {
        // Compares addresses, not contents, to find the first field. An empty first field
        // therefore still gets its separator: {"", "5"} gives ";5" and {"a", "", "b"} gives
        // "a;;b", which keeps later fields at their numbers.
        if (&f != fields.begin()) line += ';';
        line += f;
    }
    return line;
}

// Values each followed by ";".
template <class A>
std::string terminated(const A& values) {
    // The values 3 and -1 give "3;-1;". Splitting that again yields an empty field after the last
    // ";", which the reader's values() ignores because it takes a fixed number of leading fields.
    std::string line;
    for (auto v : values)
        line += num(v) + ";";
    return line;
}

// Appends to a vector it does not own, so the vector must outlive the writer. Each method writes
// one complete group or a fixed part of one.
class SaveWriter {
  public:
    explicit SaveWriter(std::vector<std::string>& out) : out_(out) {}

    void line(std::string text) { out_.push_back(std::move(text)); }

    // Each inventory is closed by "next", even an empty one, so the reader can tell them apart by
    // position. A single "end" closes the whole set.
    void inventories(const SavedInventories& all) {
        for (const SavedInventory& inventory : all) {
            for (const SavedItemCount& entry : inventory)
                line(join({entry.item, num(entry.count)}));
            line("next");
        }
        line("end");
    }

    // No line here carries a tag: the reader knows each one by its place, so adding, dropping or
    // moving a line shifts the rest.
    void header(const SaveHeader& h) {
        line(h.focus);
        line(h.previousFocus);
        // Unset volume and inventory position are written as 1000 and 1, so they are set values
        // when the file is read again.
        line(join(
            {num(h.room), num(h.musicVolume.value_or(1000)), num(h.inventoryPos.value_or(1))}));
        line(num(h.font));
        line(num(h.screenChange));
        line(boolText(h.textOn));
        line(num(h.textSpeed));
        line(num(h.offColour));
        line(boolText(h.taskbarOn));
        line(boolText(h.taskbarPopup));
        // The number of timers is not stored. Each takes two lines, command then countdown, and
        // the "end" after the loop stops the reader.
        for (const TimerSlot& t : h.timers) {
            line(t.command);
            line(num(t.countdown));
        }
        line("end");
        line(boolText(h.inTextScene));
        line(num(h.textSceneLevel));
        line(h.textScene);
        inventories(h.shared);
    }

    void rows(const SavedRows& r) {
        line(join({"t", r.script}));
        for (const auto& level : r.values) {
            // A level holding nothing but -1 is shortened to the line "2", which the reader
            // expands to -1 in every row.
            const bool unseen =
                std::all_of(level.begin(), level.end(), [](int v) { return v == -1; });
            line(unseen ? "2" : terminated(level));
        }
    }

    void text(const SavedText& s) {
        const RTextline& t = s.text;
        line(join({"z", num(s.index), yesNo(t.zeigen), t.realtext, t.showntext, rounded(t.pos.x),
                   rounded(t.pos.y), num(t.fontnum), num(t.farbe), num(t.binded), t.bindtext,
                   num(t.sollpos.x), num(t.sollpos.y), yesNo(t.goesdown), num(t.align),
                   formatReal(t.movespeed), t.name}));
    }

    void room(const SavedRoom& r) {
        // Without a light of its own for lightist, the room's light is repeated, so fields 10 to
        // 12 are filled in either case.
        const Rgb lightist = r.lightist.value_or(r.light);
        line(join({"r", r.name, num(r.position.x), num(r.position.y), num(r.sollpos.x),
                   num(r.sollpos.y), num(r.light[0]), num(r.light[1]), num(r.light[2]),
                   num(lightist[0]), num(lightist[1]), num(lightist[2])}));
        // The walkmap is one line, built row by row. A row with no free cell shrinks to the single
        // character "2"; other rows are written in full. With a width of 4, the rows 1111 and 1011
        // would become "21011".
        std::string map;
        for (int y = 0; y < kWalkmapHeight; ++y) {
            std::string row;
            for (int x = 0; x < kWalkmapWidth; ++x)
                row += r.blocked[static_cast<std::size_t>(y * kWalkmapWidth + x)] ? '1' : '0';
            map += row.find('0') == std::string::npos ? "2" : row;
        }
        line(std::move(map));
    }

    // Unset optionals are written as values: zero points, a speed of 0, and 255 for light and
    // alpha. Reading the file back therefore gives set optionals. Positions are rounded here
    // although the reader accepts reals for them, so 10.3 returns as 10.
    void object(const SavedObject& o) {
        const TPoint sollpos = o.sollpos.value_or(TPoint{});
        const TPoint2 position = o.position.value_or(TPoint2{});
        const Rgb lightist = o.lightist.value_or(Rgb{255, 255, 255});
        const Rgb lightsoll = o.lightsoll.value_or(Rgb{255, 255, 255});
        line(join({"o", o.room, o.instance, num(o.zustand), num(o.inst_zustand), num(sollpos.x),
                   num(sollpos.y), rounded(position.x), rounded(position.y), num(lightist[0]),
                   num(lightist[1]), num(lightist[2]), num(lightsoll[0]), num(lightsoll[1]),
                   num(lightsoll[2]), formatReal(o.movespeed.value_or(0.0)),
                   num(o.alphaist.value_or(255)), num(o.alphasoll.value_or(255))}));
        // The queue goes on its own line right after the "o" line, where the reader takes it
        // without looking for a tag.
        line(terminated(o.queue));
    }

    void group(const SavedGroup& g) {
        std::string text = join({"g", num(g.number), g.name});
        // Empty members still add their ";", so each member keeps its slot number when the reader
        // fills objs from field 4 on.
        for (const std::string& member : g.objs)
            text += ";" + member;
        line(std::move(text));
    }

    // A character spans several lines: the 25 fields, the queue, the inventory position and then
    // its inventories. Unlike objects, x and y keep their fractions. An unset charzoom is an empty
    // field, not a missing one, so that walksound stays field 19.
    void character(const SavedCharacter& c) {
        line(join({"c",
                   c.instance,
                   c.iswhere,
                   formatReal(c.x),
                   formatReal(c.y),
                   num(c.walkto.x),
                   num(c.walkto.y),
                   num(c.lookto),
                   num(c.startdirection),
                   num(c.aktion),
                   num(c.lightist[0]),
                   num(c.lightist[1]),
                   num(c.lightist[2]),
                   num(c.lightsoll[0]),
                   num(c.lightsoll[1]),
                   num(c.lightsoll[2]),
                   num(c.usefont),
                   c.charzoom ? num(*c.charzoom) : std::string(),
                   c.walksound,
                   num(c.alphaist),
                   num(c.alphasoll),
                   boolText(c.islinked),
                   c.linkedto,
                   num(c.linkx),
                   num(c.linky)}));
        line(terminated(c.queue));
        line(num(c.inventoryPos));
        inventories(c.inventories);
    }

    void particles(const SavedParticles& p) {
        line("x");
        line(boolText(p.active));
        // One value per line, in file order and not in the order of the names: arg5 comes after
        // counterA. SaveReader::particles lists the same sequence.
        for (int v : {p.spawnInterval, p.speed, p.arg4, p.arg6, p.definition, p.counterA, p.arg5,
                      p.counterB})
            line(num(v));
        for (double v : p.reals)
            line(formatReal(v));
    }

    void overlay(const SavedOverlay& o, bool counter) {
        // With `counter` the line has five fields, otherwise four. The reader is given the same
        // flag for each overlay.
        std::string text = join({boolText(o.on), num(o.colour), num(o.value), boolText(o.fade)});
        if (counter) text += ";" + num(o.counter);
        line(std::move(text));
    }

    void effects(const SavedEffects& e) {
        line("f");
        // The reader takes this line and drops its content, but it must be there or the lines
        // after it would each be read as the wrong effect.
        line("-1");
        overlay(e.fog, false);
        overlay(e.noise, true);
        overlay(e.colourNoise, true);
        line(join({boolText(e.scanlines), num(e.scanlineColour)}));
        line(join({boolText(e.monitor), num(e.monitorColour), num(e.monitorOffset),
                   num(e.monitorCounter)}));
        line(join({boolText(e.super8), num(e.super8Counter)}));
        line(join({boolText(e.slowMotion), num(e.slowMotionValue), num(e.slowMotionTarget),
                   boolText(e.slowMotionFade), formatReal(e.gameSpeed), formatReal(e.timerSpeed)}));
        line(join({boolText(e.flip), boolText(e.mirror)}));
        line(join({boolText(e.pixelate), num(e.pixelateLevel), boolText(e.smoothing)}));
        line(join({boolText(e.glow), num(e.glowColour), num(e.glowKind), boolText(e.glowFade),
                   boolText(e.glowFlag), formatReal(e.glowIntensity)}));
        line(join({boolText(e.heat), boolText(e.heatFade)}));
        line(join({boolText(e.motionBlur), num(e.motionBlurValue)}));
        line(join({boolText(e.drugged), num(e.druggedValue)}));
        line(join({boolText(e.underwater), boolText(e.negative), boolText(e.warpspeed),
                   num(e.warpspeedValue)}));
    }

    void darkAndZoom(const SavedZoom& z) {
        line("1");
        line(boolText(z.classicDark));
        line(join(
            {boolText(z.zoomOn), num(z.zoom[0]), num(z.zoom[1]), num(z.zoom[2]), num(z.zoom[3])}));
    }

    void lightning(const std::array<SavedBolt, kLightningBolts>& bolts) {
        line("2");
        // Bolts that are off are written too, since the reader takes exactly kLightningBolts lines
        // after the tag.
        for (const SavedBolt& b : bolts)
            line(join({boolText(b.on), formatReal(b.x1), formatReal(b.y1), formatReal(b.x2),
                       formatReal(b.y2), num(b.segments), num(b.spread), num(b.interval),
                       num(b.colour)}));
    }

  private:
    std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> formatSave(const SaveGame& save) {
    std::vector<std::string> lines;
    SaveWriter w(lines);
    w.header(save.header);
    for (const SavedRows& r : save.rows)
        w.rows(r);
    for (const RGamebool& b : save.booleans)
        w.line(join({"b", b.name, boolText(b.checked)}));
    for (const Rgameint& v : save.variables)
        w.line(
            join({"i", v.name, num(v.wert), yesNo(v.isstring), v.text, formatReal(v.kommawert)}));
    for (const SavedFunction& f : save.functions)
        w.line(join({"u", f.name, num(f.loopcount)}));
    for (const SavedText& t : save.texts)
        w.text(t);
    for (const SavedItem& i : save.items)
        w.line(join({"m", i.name, num(i.zustand)}));
    for (const SavedRoom& r : save.rooms)
        w.room(r);
    for (const SavedObject& o : save.objects)
        w.object(o);
    for (const SavedGroup& g : save.groups)
        w.group(g);
    for (const SavedCharacter& c : save.characters)
        w.character(c);
    // The remaining groups are left out when unset, yet parseSave refuses a file that lacks any of
    // these eight tags. A save meant to be loaded again needs all of these optionals set.
    if (save.particles) w.particles(*save.particles);
    if (save.effects) w.effects(*save.effects);
    if (save.darkAndZoom) w.darkAndZoom(*save.darkAndZoom);
    if (save.lightning) w.lightning(*save.lightning);
    if (save.language) w.line(join({"l", num(*save.language)}));
    if (save.runSpeed) w.line(join({"d", formatReal(*save.runSpeed)}));
    if (save.interfaceMode) w.line(join({"3", *save.interfaceMode}));
    // offRelative has no line of its own; it is written only together with a set offAlign.
    if (save.offAlign) w.line(join({"4", *save.offAlign, boolText(save.offRelative)}));
    return lines;
}

}  // namespace qm

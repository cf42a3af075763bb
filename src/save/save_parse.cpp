/*
 * Parses the text of a save file into a SaveGame, or into an error naming the line. parseSave
 * checks the ending, splits the text and hands the lines to a SaveReader, whose cursor moves
 * forward only. Its read() takes the untagged header, then loops over tagged lines, and dispatch()
 * takes whatever further lines a group owns, so the cursor is on the next tag when it returns.
 * Fields splits a single line and converts its parts. Problems at any depth throw BadSave through
 * fail(), and parseSave turns that into the error text.
 */
#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "save/save_format.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/text_file.h"

namespace qm {

namespace {

// What makes a save unreadable; caught once at the top.
struct BadSave : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Line numbers are counted from 1. Since this never returns, callers can use a value right after
// their check without another branch.
[[noreturn]] void fail(int lineNumber, const std::string& what) {
    throw BadSave("line " + std::to_string(lineNumber) + ": " + what);
}

// One line split at ";", fields numbered from 1 as the format counts them.
class Fields {
  public:
    // "a;;b" gives the three fields "a", "" and "b"; "3;" gives "3" and an empty field. An empty
    // line still gives one empty field, so count() is at least 1.
    Fields(const std::string& line, int number) : number_(number) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(';', start);
            // On the last field `end` is npos, and the oversized length makes substr take the rest
            // of the line.
            fields_.push_back(line.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    int count() const { return static_cast<int>(fields_.size()); }
    // Treats an empty field and one past the end of a short line alike, which is what lets the
    // optional fields fall back to defaults.
    bool present(int i) const { return i >= 1 && i <= count() && !fields_[i - 1].empty(); }
    // Out-of-range numbers give a reference to a static empty string, so callers may ask for
    // fields a short line lacks. Other references point into this object and last only as long as
    // it does.
    const std::string& text(int i) const {
        static const std::string kEmpty;
        return i >= 1 && i <= count() ? fields_[i - 1] : kEmpty;
    }

    int32_t integer(int i) const {
        const std::optional<int32_t> v = parseWholeNumber(text(i));
        if (!v) bad(i, "a whole number");
        return *v;
    }
    // For colour values, which are kept in 64 bits. from_chars skips no spaces and stops at the
    // first character it cannot use, hence the trim before and the check that it reached the end:
    // " 12 " is read as 12, while "12x" and numbers beyond 64 bits are refused.
    int64_t wide(int i) const {
        const std::string& t = trim(text(i));
        int64_t v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) bad(i, "a whole number");
        return v;
    }
    double real(int i) const {
        const std::optional<double> v = parseDecimal(text(i));
        if (!v) bad(i, "a number");
        return *v;
    }
    // Any text-to-boolean form: a whole number (0 is false) or "true"/"false".
    bool boolean(int i) const {
        const std::string t = lowerAscii(trim(text(i)));
        if (t == "true") return true;
        if (t == "false") return false;
        const std::optional<int32_t> v = parseWholeNumber(t);
        if (!v) bad(i, "a truth value");
        return *v != 0;
    }
    // Exact and without failure: "Yes", "-1" or an empty field all count as no.
    bool yes(int i) const { return text(i) == "yes"; }

    // Only an absent or empty field gives nullopt; one with unreadable text still fails the whole
    // file.
    std::optional<int32_t> optionalInteger(int i) const {
        return present(i) ? std::optional(integer(i)) : std::nullopt;
    }
    // The first component decides for all three. Once it is present, the other two are read as
    // required fields.
    std::optional<Rgb> optionalRgb(int first) const {
        if (!present(first)) return std::nullopt;
        return Rgb{integer(first), integer(first + 1), integer(first + 2)};
    }
    Rgb rgb(int first) const { return Rgb{integer(first), integer(first + 1), integer(first + 2)}; }

    // Values each followed by ";": the first `N` fields.
    template <std::size_t N>
    std::array<int32_t, N> values() const {
        // Fields after the first N are ignored, among them the empty one that a closing ";"
        // leaves.
        std::array<int32_t, N> out{};
        for (std::size_t k = 0; k < N; ++k)
            out[k] = integer(static_cast<int>(k) + 1);
        return out;
    }

  private:
    // Strips spaces only, no tabs. Text made of nothing but spaces becomes empty.
    static std::string trim(const std::string& t) {
        const std::size_t a = t.find_first_not_of(' ');
        if (a == std::string::npos) return {};
        return t.substr(a, t.find_last_not_of(' ') - a + 1);
    }
    [[noreturn]] void bad(int i, const char* kind) const {
        fail(number_, "field " + std::to_string(i) + " (\"" + text(i) + "\") is not " + kind);
    }

    std::vector<std::string> fields_;
    int number_;
};

// Walks the lines once through `next_`, which all methods share. Each group method must take
// exactly the lines its group owns, or the following ones are read with the wrong meaning.
class SaveReader {
  public:
    explicit SaveReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    SaveGame read() {
        SaveGame save;
        header(save.header);
        std::set<std::string> seen;
        while (next_ < lines_.size()) {
            const Fields f = fields();
            const std::string& tag = f.text(1);
            // Recorded before dispatch and for unknown tags too; the check after the loop looks up
            // only the tags it needs.
            seen.insert(tag);
            dispatch(tag, f, save);
        }
        // formatSave puts these groups last, so a file cut off at a line end before them is caught
        // here. A cut inside a group is caught by take() instead.
        for (const char* tag : {"x", "f", "1", "2", "l", "d", "3", "4"})
            if (!seen.count(tag))
                fail(number(), std::string("the file ends before its \"") + tag + "\" line");
        return save;
    }

  private:
    // `next_` is a zero-based index already moved past the taken line, which makes it the
    // one-based number of that line: after the first take() it is 1.
    int number() const { return static_cast<int>(next_); }

    // The reference stays valid while later lines are taken, because `lines_` is not changed after
    // construction.
    const std::string& take() {
        // Names the line that would have come next, one after the last one taken.
        if (next_ >= lines_.size()) fail(number() + 1, "the file ends early");
        return lines_[next_++];
    }
    Fields fields() {
        const std::string& line = take();
        return Fields(line, number());
    }

    SavedInventory inventory() {
        SavedInventory entries;
        for (;;) {
            const Fields f = fields();
            // The field count tells the closing "next" from an entry for an item of that name,
            // such as "next;3".
            if (f.text(1) == "next" && f.count() == 1) return entries;
            // An entry without a count stands for one item.
            entries.push_back({f.text(1), f.present(2) ? f.integer(2) : 1});
        }
    }
    SavedInventories inventories() {
        SavedInventories all;
        // The number of inventories is fixed by the type and not stored in the file. The "end"
        // check below then confirms that reading is still in step.
        for (SavedInventory& inv : all)
            inv = inventory();
        if (take() != "end") fail(number(), "\"end\" expected after the inventories");
        return all;
    }

    // Reads by position, in the order in which SaveWriter::header writes. Only the room line has
    // optional parts, its volume and inventory position.
    void header(SaveHeader& h) {
        h.focus = take();
        h.previousFocus = take();
        const Fields room = fields();
        h.room = room.integer(1);
        h.musicVolume = room.optionalInteger(2);
        h.inventoryPos = room.optionalInteger(3);
        h.font = fields().integer(1);
        h.screenChange = fields().integer(1);
        h.textOn = fields().boolean(1);
        h.textSpeed = fields().integer(1);
        h.offColour = fields().wide(1);
        h.taskbarOn = fields().boolean(1);
        h.taskbarPopup = fields().boolean(1);
        // Timers come as a name line and a countdown line until a line "end" appears in place of a
        // name.
        for (;;) {
            const std::string& name = take();
            if (name == "end") break;
            h.timers.push_back({name, fields().integer(1)});
        }
        h.inTextScene = fields().boolean(1);
        h.textSceneLevel = fields().integer(1);
        h.textScene = take();
        h.shared = inventories();
    }

    // Repeated groups are appended in file order, duplicates included. For groups held in an
    // optional, a later one replaces an earlier one. An unknown tag matches no branch, so only its
    // own line is skipped.
    void dispatch(const std::string& tag, const Fields& f, SaveGame& save) {
        if (tag == "t") {
            SavedRows r{f.text(2), {}};
            for (auto& level : r.values) {
                const Fields v = fields();
                // The short form "2" stands for a level in which every row is -1.
                if (v.text(1) == "2")
                    level.fill(-1);
                else
                    level = v.values<kTextSceneRows>();
            }
            save.rows.push_back(std::move(r));
        } else if (tag == "b") {
            save.booleans.push_back({f.text(2), f.boolean(3)});
        } else if (tag == "i") {
            // The fields are not taken in file order: the whole number is field 3 but comes after
            // the flag and the text in the struct.
            save.variables.push_back({f.text(2), f.yes(4), f.text(5), f.integer(3), f.real(6)});
        } else if (tag == "u") {
            save.functions.push_back({f.text(2), f.integer(3)});
        } else if (tag == "z") {
            save.texts.push_back(text(f));
        } else if (tag == "m") {
            save.items.push_back({f.text(2), f.integer(3)});
        } else if (tag == "r") {
            save.rooms.push_back(room(f));
        } else if (tag == "o") {
            save.objects.push_back(object(f));
        } else if (tag == "g") {
            SavedGroup g{f.integer(2), f.text(3), {}};
            // Slots past the end of a short line become empty names, since text() returns an empty
            // string there.
            for (int k = 0; k < kMaxGroupMembers; ++k)
                g.objs[k] = f.text(4 + k);
            save.groups.push_back(std::move(g));
        } else if (tag == "c") {
            save.characters.push_back(character(f));
        } else if (tag == "x") {
            save.particles = particles();
        } else if (tag == "f") {
            save.effects = effects();
        } else if (tag == "1") {
            SavedZoom z;
            z.classicDark = fields().boolean(1);
            const Fields zoom = fields();
            z.zoomOn = zoom.boolean(1);
            for (int k = 0; k < 4; ++k)
                z.zoom[k] = zoom.integer(2 + k);
            save.darkAndZoom = z;
        } else if (tag == "2") {
            std::array<SavedBolt, kLightningBolts> bolts;
            for (SavedBolt& b : bolts) {
                const Fields v = fields();
                b = {v.boolean(1), v.real(2),    v.real(3),    v.real(4), v.real(5),
                     v.integer(6), v.integer(7), v.integer(8), v.wide(9)};
            }
            save.lightning = bolts;
        } else if (tag == "l") {
            save.language = f.integer(2);
        } else if (tag == "d") {
            save.runSpeed = f.real(2);
        } else if (tag == "3") {
            save.interfaceMode = f.text(2);
        } else if (tag == "4") {
            save.offAlign = f.text(2);
            // A "4" line without its third field means relative.
            save.offRelative = f.present(3) ? f.boolean(3) : true;
        }
    }

    SavedText text(const Fields& f) {
        SavedText s;
        s.index = f.integer(2);
        RTextline& t = s.text;
        t.zeigen = f.yes(3);
        t.realtext = f.text(4);
        t.showntext = f.text(5);
        // Kept as whole numbers because they also serve as the default target below. With x = 40
        // and field 12 empty, sollpos.x becomes 40, so the text has nowhere to move.
        const int x = f.integer(6);
        const int y = f.integer(7);
        t.pos = {static_cast<float>(x), static_cast<float>(y)};
        t.fontnum = f.integer(8);
        t.farbe = f.integer(9);
        t.binded = f.present(10) ? f.integer(10) : 0;
        t.bindtext = f.text(11);
        t.sollpos = {f.present(12) ? f.integer(12) : x, f.present(13) ? f.integer(13) : y};
        t.goesdown = f.yes(14);
        const std::string& align = f.text(15);
        // Compared as text, so anything other than "1" or "2", even an unreadable value, gives 0
        // and does not fail.
        t.align = align == "1" ? 1 : align == "2" ? 2 : 0;
        t.movespeed = f.present(16) ? f.real(16) : 0.0;
        // A text without a name is named after its index, so index 7 gives "7". If realtext is
        // empty the name is cleared in the next step, even one that stood in the file.
        t.name = f.present(17) ? f.text(17) : std::to_string(s.index);
        if (t.realtext.empty()) t.name.clear();
        return s;
    }

    SavedRoom room(const Fields& f) {
        SavedRoom r;
        r.name = f.text(2);
        r.position = {f.integer(3), f.integer(4)};
        r.sollpos = {f.integer(5), f.integer(6)};
        r.light = f.rgb(7);
        // Stays unset when field 10 is empty; the writer then falls back to the room's light.
        r.lightist = f.optionalRgb(10);
        const std::string& map = take();
        // `at` moves through the map line by one character for a "2" row and by kWalkmapWidth
        // characters for a written-out row. With a width of 4, "21011" is a blocked row followed
        // by one whose second cell is free.
        std::size_t at = 0;
        for (int y = 0; y < kWalkmapHeight; ++y) {
            if (at < map.size() && map[at] == '2') {
                for (int x = 0; x < kWalkmapWidth; ++x)
                    r.blocked.set(y * kWalkmapWidth + x);
                ++at;
                continue;
            }
            // A whole row must remain before its cells are read, which keeps map[at] inside the
            // string in the loop below. The min keeps the unsigned subtraction from wrapping.
            if (map.size() - std::min(at, map.size()) < static_cast<std::size_t>(kWalkmapWidth))
                fail(number(), "the walkmap ends early");
            for (int x = 0; x < kWalkmapWidth; ++x, ++at) {
                if (map[at] != '0' && map[at] != '1')
                    fail(number(), "the walkmap holds a stray character");
                r.blocked.set(y * kWalkmapWidth + x, map[at] == '1');
            }
        }
        // All rows are filled by now, so leftover characters mean the line does not fit the map's
        // size.
        if (at != map.size()) fail(number(), "the walkmap is too long");
        return r;
    }

    // Each optional part depends on its first field alone: 6 for sollpos, 8 for position, 10 and
    // 13 for the lights. Parts that are absent stay unset here and get no default.
    SavedObject object(const Fields& f) {
        SavedObject o;
        o.room = f.text(2);
        o.instance = f.text(3);
        o.zustand = f.integer(4);
        o.inst_zustand = f.integer(5);
        if (f.present(6)) o.sollpos = TPoint{f.integer(6), f.integer(7)};
        if (f.present(8))
            o.position = TPoint2{static_cast<float>(f.real(8)), static_cast<float>(f.real(9))};
        o.lightist = f.optionalRgb(10);
        o.lightsoll = f.optionalRgb(13);
        if (f.present(16)) o.movespeed = f.real(16);
        o.alphaist = f.optionalInteger(17);
        o.alphasoll = f.optionalInteger(18);
        // Takes the line after the "o" line, so it must run exactly once per object.
        o.queue = fields().values<kStateQueue>();
        return o;
    }

    SavedCharacter character(const Fields& f) {
        SavedCharacter c;
        c.instance = f.text(2);
        c.iswhere = f.text(3);
        c.x = f.real(4);
        c.y = f.real(5);
        c.walkto = {f.integer(6), f.integer(7)};
        c.lookto = f.integer(8);
        c.startdirection = f.integer(9);
        c.aktion = f.integer(10);
        c.lightist = f.rgb(11);
        c.lightsoll = f.rgb(14);
        c.usefont = f.integer(17);
        // The one optional among these fields; the writer leaves it empty when unset.
        c.charzoom = f.optionalInteger(18);
        c.walksound = f.text(19);
        c.alphaist = f.integer(20);
        c.alphasoll = f.integer(21);
        c.islinked = f.boolean(22);
        c.linkedto = f.text(23);
        c.linkx = f.integer(24);
        c.linky = f.integer(25);
        // The three reads from here on each move the cursor, so their order is the file's order:
        // queue, inventory position, inventories.
        c.queue = fields().values<kStateQueue>();
        c.inventoryPos = fields().integer(1);
        c.inventories = inventories();
        return c;
    }

    SavedParticles particles() {
        SavedParticles p;
        p.active = fields().boolean(1);
        // The same sequence as in SaveWriter::particles, with arg5 after counterA. The pointers
        // let one loop fill members that are not adjacent in the file's order.
        for (int32_t* v : {&p.spawnInterval, &p.speed, &p.arg4, &p.arg6, &p.definition, &p.counterA,
                           &p.arg5, &p.counterB})
            *v = fields().integer(1);
        for (double& v : p.reals)
            v = fields().real(1);
        return p;
    }

    SavedOverlay overlay(bool counter) {
        const Fields f = fields();
        // Without `counter` the fifth field is not looked at and the counter is 0.
        return {f.boolean(1), f.wide(2), f.integer(3), f.boolean(4), counter ? f.integer(5) : 0};
    }

    SavedEffects effects() {
        // The line's content is not checked, but it has to be taken so that the fog line comes
        // next.
        take();  // "-1"
        SavedEffects e;
        e.fog = overlay(false);
        e.noise = overlay(true);
        e.colourNoise = overlay(true);
        // `f` is replaced by the next line before each effect, so the blocks below have to stay in
        // the order of SaveWriter::effects.
        Fields f = fields();
        e.scanlines = f.boolean(1);
        e.scanlineColour = f.wide(2);
        f = fields();
        e.monitor = f.boolean(1);
        e.monitorColour = f.wide(2);
        e.monitorOffset = f.integer(3);
        e.monitorCounter = f.integer(4);
        f = fields();
        e.super8 = f.boolean(1);
        e.super8Counter = f.integer(2);
        f = fields();
        e.slowMotion = f.boolean(1);
        e.slowMotionValue = f.integer(2);
        e.slowMotionTarget = f.integer(3);
        e.slowMotionFade = f.boolean(4);
        e.gameSpeed = f.real(5);
        e.timerSpeed = f.real(6);
        f = fields();
        e.flip = f.boolean(1);
        e.mirror = f.boolean(2);
        f = fields();
        e.pixelate = f.boolean(1);
        e.pixelateLevel = f.integer(2);
        e.smoothing = f.boolean(3);
        f = fields();
        e.glow = f.boolean(1);
        e.glowColour = f.wide(2);
        e.glowKind = f.integer(3);
        e.glowFade = f.boolean(4);
        e.glowFlag = f.boolean(5);
        e.glowIntensity = f.real(6);
        f = fields();
        e.heat = f.boolean(1);
        e.heatFade = f.boolean(2);
        f = fields();
        e.motionBlur = f.boolean(1);
        e.motionBlurValue = f.integer(2);
        f = fields();
        e.drugged = f.boolean(1);
        e.druggedValue = f.integer(2);
        f = fields();
        e.underwater = f.boolean(1);
        // The last three fields may be missing: a line holding just "0" leaves negative and
        // warpspeed off and sets warpspeedValue to 60.
        e.negative = f.present(2) && f.boolean(2);
        e.warpspeed = f.present(3) && f.boolean(3);
        e.warpspeedValue = f.present(4) ? f.integer(4) : 60;
        return e;
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace

// Refuses text without a closing line break before parsing, because its last line may be cut short
// and still look valid, as "12" left over from "1250" would. The empty check comes first since
// back() needs at least one character. Only BadSave becomes an error text here; other exceptions,
// such as a failed allocation, pass on to the caller.
SaveParse parseSave(std::string_view text) {
    if (text.empty()) return {std::nullopt, "the file is empty"};
    if (text.back() != '\n' && text.back() != '\r')
        return {std::nullopt, "the file ends in the middle of a line"};
    try {
        return {SaveReader(splitLines(text)).read(), {}};
    } catch (const BadSave& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace qm

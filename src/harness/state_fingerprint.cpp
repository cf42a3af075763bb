/*
 * Runs chosen fields of the play state through one 64-bit hash in a fixed order, so the result
 * depends on the sequence of the additions as well as on the values. Texts and inventories get an
 * end mark, which makes a shift across their borders count as a change.
 */
#include "harness/state_fingerprint.h"

#include <string_view>

#include "game/engine.h"

namespace qm {

namespace {

// FNV-1a, 64 bits.
class Hash {
  public:
    void add(std::string_view text) {
        for (char c : text)
            byte(static_cast<unsigned char>(c));
        byte(0);  // ends the text, so that "ab","c" differs from "a","bc"
    }
    void add(int64_t value) {
        // Takes the low byte first by shifting, so the machine's byte order does not matter.
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(value >> (8 * i)));
    }
    // Keeps steps of 1/1024: 2.5 becomes 2560, while smaller changes may go unnoticed.
    void add(double value) { add(static_cast<int64_t>(value * 1024.0)); }
    void add(TPoint p) {
        // A plain int would fit the int64_t and the double overload equally well, so the type is
        // named.
        add(int64_t{p.x});
        add(int64_t{p.y});
    }
    void add(TPoint2 p) {
        add(double{p.x});
        add(double{p.y});
    }
    uint64_t value() const { return value_; }

  private:
    void byte(unsigned char b) {
        value_ ^= b;
        value_ *= 1099511628211ULL;
    }
    uint64_t value_ = 14695981039346656037ULL;
};

}  // namespace

uint64_t stateFingerprint(const Engine& engine) {
    const World& w = engine.world;
    Hash h;
    h.add(int64_t{static_cast<int>(w.globals.EngineState)});
    h.add(int64_t{static_cast<int>(engine.tick.ScreenState)});
    h.add(int64_t{w.globals.currentRoom});
    h.add(w.globals.focusCharacter);
    for (const auto& [i, room] : w.rooms.records()) {
        h.add(room.position);
        for (const auto& [k, o] : room.objekt.records()) {
            h.add(int64_t{o.zustand});
            h.add(o.position);
        }
    }
    for (const auto& [i, c] : w.chars.records()) {
        h.add(c.iswhere);
        h.add(c.position);
        h.add(c.speaktext);
        for (int k = 1; k <= kInventories; ++k) {
            for (const std::string& item : c.inventory[k])
                h.add(item);
            // Ends the inventory, so an item that moves from inventory 1 to 2 changes the hash.
            h.add(int64_t{-1});
        }
    }
    for (const auto& [i, item] : w.items.records())
        h.add(int64_t{item.zustand});
    for (const auto& [i, v] : w.gameints.records()) {
        h.add(int64_t{v.wert});
        h.add(v.kommawert);
        h.add(v.text);
    }
    for (const auto& [i, b] : w.gamebools.records())
        h.add(int64_t{b.checked});
    h.add(int64_t{engine.script.cutmode.incutscene});
    h.add(int64_t{w.textmode.intextscene});
    h.add(int64_t{w.textmode.currentlevel});
    h.add(int64_t{w.textmode.phase});
    return h.value();
}

}  // namespace qm

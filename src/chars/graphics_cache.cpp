/*
 * Keeps costume images loaded while their characters need them, with CharGraphicsCache in the
 * engine as the shared list of who has them. The per-tick pass loads characters found in the
 * current room and moves absent ones from InRoom to Left; a room change, through
 * ageCharacterGraphicsCache, moves Left to Unload; a later pass then drops the entry. A listed
 * character found in the room again goes back to InRoom from either stage. Entries are matched by
 * instance name, while images are filed by slot number.
 */
#include "chars/graphics_cache.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "audio/script_sounds.h"
#include "chars/character_basics.h"
#include "game/engine.h"
#include "game/room_change.h"
#include "render/image_store.h"

namespace qm {

namespace {

using Cache = std::vector<CharGraphicsEntry>;

Cache::iterator listed(Cache& cache, std::string_view name) {
    return std::find_if(cache.begin(), cache.end(),
                        [name](const CharGraphicsEntry& e) { return e.name == name; });
}

bool costumeListed(const Cache& cache, std::string_view costume) {
    return std::any_of(cache.begin(), cache.end(),
                       [costume](const CharGraphicsEntry& e) { return e.costume == costume; });
}

// image1 then image2 of every frame of every animation, empty names left out.
std::vector<std::string> costumeImageNames(const Rcharacter& costume) {
    std::vector<std::string> names;
    for (int anim = 1; anim <= kLookAnimations; ++anim) {
        for (int f = 1; f <= costume.frame.stored(anim); ++f) {
            const Rframe& frame = costume.frame.get(anim, f);
            for (const std::string* image : {&frame.image1, &frame.image2}) {
                // Each name is kept once, at its first appearance, so an image shared by several
                // frames is requested a single time.
                if (!image->empty() && std::find(names.begin(), names.end(), *image) == names.end())
                    names.push_back(*image);
            }
        }
    }
    return names;
}

void unloadImage(Engine& engine, const std::string& category, const std::string& name) {
    // Looks the name up again after each removal, so that several entries with the same category
    // and name all go.
    for (int index = LookupImage(engine, category, name, false); index != -1;
         index = LookupImage(engine, category, name, false)) {
        UnloadImage(engine, index);
    }
}

// Removes the costume's images of character `slot` and marks its frames unresolved.
void unloadCostumeImages(Engine& engine, int slot, int look) {
    if (!engine.world.looks.stored(look)) return;
    Rcharacter* costume = engine.world.looks.at(look);
    const std::string category = characterImageCategory(slot);
    for (int anim = 1; anim <= kLookAnimations; ++anim) {
        for (int f = 1; f <= costume->frame.stored(anim); ++f) {
            Rframe* frame = costume->frame.at(anim, f);
            if (!frame->image1.empty()) unloadImage(engine, category, frame->image1);
            if (!frame->image2.empty()) unloadImage(engine, category, frame->image2);
            frame->image1num = kImageUnresolved;
            frame->image2num = kImageUnresolved;
        }
    }
}

bool inCurrentRoom(const Engine& engine, const Rroomchar& character) {
    const Rroom* current = engine.world.rooms.stored(engine.world.globals.currentRoom);
    // An unnamed room holds nobody; otherwise a character with an empty iswhere would count as
    // being in it.
    return current && !current->name.empty() && character.iswhere == current->name;
}

}  // namespace

std::string characterImageCategory(int slot) {
    return "cha" + std::to_string(slot);
}

void preloadCharacterGraphics(Engine& engine, int slot) {
    const Rroomchar* character = engine.world.chars.stored(slot);
    if (!character || character->instance.empty()) return;
    Cache& cache = engine.characters.CharGraphicsCache;
    // A listed character loads neither images nor sounds again, and its entry keeps the costume
    // name from when it was listed.
    if (auto entry = listed(cache, character->instance); entry != cache.end()) {
        entry->status = CacheStatus::InRoom;
        return;
    }
    // Names the image table does not know are skipped; the character is drawn without them.
    preloadKnownImages(engine, characterImageCategory(slot),
                       costumeImageNames(costumeOf(engine.world, *character)));
    if (!character->exlist.empty()) extractSoundList(engine, character->exlist);
    cache.push_back({character->instance, CacheStatus::InRoom, character->source});
}

void ageCharacterGraphicsCache(Engine& engine) {
    for (CharGraphicsEntry& entry : engine.characters.CharGraphicsCache) {
        // InRoom entries are left alone, so a pass must have marked a character Left before a room
        // change can make it due.
        if (entry.status == CacheStatus::Left) entry.status = CacheStatus::Unload;
    }
}

void characterGraphicsCachePass(Engine& engine) {
    World& world = engine.world;
    Cache& cache = engine.characters.CharGraphicsCache;
    const int last = std::min(kMaxActiveCharacters, world.chars.extent());
    for (int slot = 1; slot <= last; ++slot) {
        const Rroomchar* character = world.chars.stored(slot);
        if (!character || character->instance.empty()) continue;
        auto entry = listed(cache, character->instance);
        if (inCurrentRoom(engine, *character)) {
            if (entry != cache.end()) {
                entry->status = CacheStatus::InRoom;
            } else {
                // This can append to the cache and invalidate entry, which is therefore not used
                // afterwards.
                preloadCharacterGraphics(engine, slot);
            }
            continue;
        }
        // A costume with memres set stops the ageing here, so the entry stays listed with its
        // status.
        if (entry == cache.end() || costumeOf(world, *character).memres) continue;
        // One pass moves an entry by one stage at most. An entry at Left matches neither branch
        // and waits for the next room change.
        if (entry->status == CacheStatus::Unload) {
            // Copied because erase destroys the entry that holds the name.
            const std::string costume = entry->costume;
            cache.erase(entry);
            if (!costumeListed(cache, costume)) {
                unloadCostumeImages(engine, slot, character->sourcenum);
            }
        } else if (entry->status == CacheStatus::InRoom) {
            entry->status = CacheStatus::Left;
        }
    }
}

}  // namespace qm

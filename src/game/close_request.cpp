#include "game/close_request.h"

#include <vector>

#include "app/shutdown.h"
#include "game/engine.h"

namespace qm {

namespace {

// Calls fn on every record of the table that has been written; unused records stay unallocated.
template <class T, int Limit, class Fn>
void forEachStored(Table<T, Limit>& table, Fn fn) {
    for (int i = 1; i <= table.extent(); ++i)
        if (table.stored(i)) fn(*table.at(i));
}

void clearWalkmapScripts(Walkmap& map) {
    std::vector<int> keys;
    for (const auto& [key, lines] : map.scripts())
        keys.push_back(key);
    for (int key : keys) {
        TPoint cell = Walkmap::cellOfKey(key);
        map.clearScript(cell.x, cell.y);
    }
}

// Everything the world tables and the script engine own as lists.
void freeWorldLists(Engine& engine) {
    World& world = engine.world;
    ScriptState& script = engine.script;

    engine.console.clear();
    for (RLang& lang : world.langs) {
        for (TStringList* list :
             {&lang.speech, &lang.voicespeech, &lang.offspeech, &lang.voiceoffspeech,
              &lang.showinfo, &lang.textout, &lang.setstring, &lang.row, &lang.kommandos})
            list->clear();
    }
    forEachStored(world.chars, [](Rroomchar& c) {
        for (TStringList& inventory : c.inventory)
            inventory.clear();
        for (TIntegerList& counts : c.inventorycount)
            counts.clear();
        c.charskript.clear();
    });
    script.ActionQueue.clear();
    script.EnterExitQueue.clear();
    script.Loop1List.clear();
    script.Loop2List.clear();
    for (Rfunction& f : script.functions)
        f.scriptpart.clear();
    engine.extractedSounds.clear();
    world.textmode.zwischen.clear();

    auto freeScript = [](auto& record) {
        record.skript.clear();
        record.exlist.clear();
    };
    forEachStored(world.items, freeScript);
    forEachStored(world.cutscenes, freeScript);
    forEachStored(world.rooms, [&](Rroom& room) {
        freeScript(room);
        forEachStored(room.objekt, freeScript);
        clearWalkmapScripts(room.walkmap);
    });
}

}  // namespace

bool RequestClose(Engine& engine) {
    std::string& state = engine.world.globals.EngineState;
    if (state == "closing") return false;
    if (state != "ingame" && !engine.refused && !engine.tick.instanceRefused) return false;

    state = "closing";
    engine.tick.ScreenState = "leer";
    // Audio output: stopped and freed here, unless the game was refused.
    // Video: a playing video is stopped here ("stopavi()").
    if (!engine.refused) freeWorldLists(engine);
    // The marker says that an engine runs; a refused second instance leaves the first one's.
    if (!engine.tick.instanceRefused) removeRunningMarker(engine.folders);
    // Gamepad reader: released here.
    engine.tick.closeRequested = true;
    return true;
}

void DestroyWindow(Engine& engine) {
    // Render device: disconnected and shut down here.
    if (!engine.tick.instanceRefused) clearWorkFolder(engine.folders.work);
}

}  // namespace qm

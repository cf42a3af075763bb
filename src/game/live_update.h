#pragma once

#include <filesystem>

namespace qm {

struct Engine;

// Replaces one script in memory from an update file written by the game editor, then deletes
// the file. Line 1 selects the target by its first character: "0" a named script, "1" an item,
// "8" a room (each followed by the name), "7" a character slot (followed by its number), "6" a
// room object (three-digit object number, then the room name), "5" a walkmap cell (three-digit
// x and y, then the room name). The other lines become the script (at least one line), with
// comments stripped. The console line of the kind is logged whether or not the target exists.
// A file that cannot be read, an empty file or an unknown kind changes nothing and logs nothing;
// the file is deleted in every case so it is not applied twice.
//
// Only the lines change: stream positions, queued loop blocks and function copies stay. The
// main script's brace index is rebuilt when the main script is replaced, so a false condition
// never jumps by the braces of the old lines.
void applyScriptUpdate(Engine& engine, const std::filesystem::path& file);

// The files the game editor drops into the engine folder: "twowhales" is deleted and closes the
// game (requestClose); "updatescript.txt" is applied and deleted. The caller decides how often
// to look (once every 50 ticks).
void checkEngineFolderFiles(Engine& engine);

}  // namespace qm

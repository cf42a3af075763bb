#pragma once

#include <functional>
#include <string>

namespace qm {

struct Engine;

// The last stage of loading, after the game files are read: resets the runtime state, writes
// the restart point, extracts the music and prepares the fonts, cursors, interface rooms, item
// pictures and sounds and the walk sounds. Each of the twelve steps sets the loading status
// text and then calls `frame` to show one loading-screen frame. On success the engine state
// becomes "loadingdone" and the result is empty; a font that cannot be loaded ends loading
// early with a message naming the file.
[[nodiscard]] std::string LoadStartupAssets(Engine& engine, const std::function<void()>& frame);

}  // namespace qm

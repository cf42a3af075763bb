#pragma once

#include <filesystem>

#include "authoring/game_spec.h"

namespace qm::authoring {

// Writes the game folder root/data: game.nfo, game.dat (game.001 .. game.006,
// never password-protected), gfx.dat, sfx.dat, music.dat, movie.dat, fonts.dat
// (one inner archive font.00N per game font), font.png, font.xml, hole.png and
// an optional loading.png. With a password the media archives, and the inner
// font archives, are encrypted with it. An existing root/data is removed first.
// Throws std::runtime_error (or std::invalid_argument for a bad description)
// when the folder cannot be written.
void writeGame(const GameSpec& gameSpec, const std::filesystem::path& root);

// Writes the same files straight into the folder `data` (created when missing),
// without removing anything that is already there.
void writeGameFolder(const GameSpec& gameSpec, const std::filesystem::path& data);

}  // namespace qm::authoring

#pragma once

// The readers of the parts of a project, used by readProject (project_reader.cpp).

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/game_spec.h"
#include "authoring/toml_fields.h"

namespace qm::authoring {

// game.toml: settings, fonts, cursors, commands, booleans, sound effects.
void readSettings(Fields& game, const std::filesystem::path& projectDir, GameSpec& gameDesc);

// One element file each; `name` is the element's name (the file name without ".toml").
ObjectSpec readObjectDefinition(Fields& file, const std::string& name);
LookSpec readLook(Fields& file, const std::string& name);
ItemSpec readItem(Fields& file, const std::string& name);
CharacterSpec readCharacter(Fields& file, const std::string& name);
RoomSpec readRoom(Fields& file, const std::string& name, const GameSpec& gameDesc);

// The lines of a script file (UTF-8, any line ends); empty when `required` is false and the
// file does not exist. Every line must be writable in `codepage`.
std::vector<std::string> readScriptFile(const std::filesystem::path& path, bool required,
                                        const std::string& codepage);

// A language file: the nine sections, each opened by a line "[speech]", "[voicespeech]",
// "[offspeech]", "[voiceoffspeech]", "[showinfo]", "[textout]", "[setstring]", "[row]" or
// "[commands]".
LanguageTexts readLanguageFile(const std::filesystem::path& path, const std::string& name,
                               const std::string& codepage);

// Checks that an element name can be written into the game files.
void checkName(Fields& file, const std::string& key, const std::string& name);

}  // namespace qm::authoring

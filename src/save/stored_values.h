#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "util/codepage.h"

namespace qm {

struct Folders;

// The folder of the player's files: save slots, saves.ini and the stored values.
std::filesystem::path savesFolder(const Folders& folders);

// The files a game keeps values in across plays.
inline constexpr std::string_view kStoredStringsFile = "strings.sav";
inline constexpr std::string_view kStoredNumbersFile = "nums.sav";

// The value stored under `key` in `folder`/`fileName`: lines "KEY = VALUE", matched like
// config.cfg (the last matching line wins). "-1" when the file or the key is missing.
std::string readStoredValue(const std::filesystem::path& folder, std::string_view fileName,
                            std::string_view key, std::string_view codepage = kDefaultCodepage);

// Stores `value` under `key`: every line of the key is replaced by "KEY = VALUE", or the line
// is appended when the key has none; other lines stay byte for byte. The file is replaced
// safely (a crash keeps the old file whole); the folder is created when missing. Returns an
// empty text on success, else what went wrong.
std::string writeStoredValue(const std::filesystem::path& folder, std::string_view fileName,
                             std::string_view key, std::string_view value,
                             std::string_view codepage = kDefaultCodepage);

}  // namespace qm

#pragma once

#include <string>
#include <string_view>

namespace qm {

// Whether an archive member may be written into the extraction folder under its
// own name. Members sit at the top level of an archive, so only a plain file
// name is accepted: no "/" or "\" at all (which rules out absolute paths, ".."
// steps and sub-folders alike), no ":" (drive letters, alternate streams), no
// NUL, not empty and not made only of dots and blanks ("." and "..", and names
// that Windows would trim to nothing).
bool isSafeMemberName(std::string_view name);

// Whether a file-pattern entry selects a member. A pattern with "*" or "?" is a mask
// ("*.*" selects every member, as it does on Windows, even names without a dot);
// any other pattern is a member name. Both compare ASCII letters case-insensitively,
// like the Windows file system the games were made on.
bool fileSpecMatches(std::string_view pattern, std::string_view member);

// True when the pattern is a mask rather than a member name.
bool isFileMask(std::string_view pattern);

// A member name as UTF-8: kept when it already is valid UTF-8, otherwise read as
// the editor's 8-bit code page.
std::string memberNameToUtf8(std::string_view raw);

// The name made fit for a log line: control characters become "?".
std::string printableMemberName(std::string_view name);

}  // namespace qm

#pragma once

#include <string>
#include <vector>

namespace qm {

// Removes the comments of a script in place. A comment opens at "(*" and closes at the next ")"
// whose preceding character on the same line is "*"; the "*" of the opener counts, so "(*)"
// opens and closes at once. A comment may span lines; it starts closed for each call. The
// removed characters are not replaced. A line left empty (or empty before) becomes six blanks,
// so no script line is empty and line numbers stay as written.
void StripComments(std::vector<std::string>& script);

}  // namespace qm

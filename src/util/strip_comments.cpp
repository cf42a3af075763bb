#include "util/strip_comments.h"

namespace qm {

void StripComments(std::vector<std::string>& script) {
    bool inComment = false;
    for (std::string& line : script) {
        if (!inComment && line.find("(*") == std::string::npos) {
            if (line.empty()) line.assign(6, ' ');
            continue;
        }
        // Compacts the kept characters to the front of the line.
        size_t kept = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (inComment) {
                // The character before may be the "*" of the opener itself: "(*)".
                if (line[i] == ')' && i > 0 && line[i - 1] == '*') inComment = false;
            } else if (line[i] == '(' && i + 1 < line.size() && line[i + 1] == '*') {
                inComment = true;
            } else {
                line[kept++] = line[i];
            }
        }
        if (kept == 0) {
            line.assign(6, ' ');
        } else {
            line.resize(kept);
        }
    }
}

}  // namespace qm

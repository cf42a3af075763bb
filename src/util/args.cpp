#include "util/args.h"

#include <algorithm>

namespace qm {

std::string_view trimBlanksView(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    text = text.substr(0, 9999);
    size_t last = text.find_last_not_of(' ');
    return text.substr(0, last + 1);
}

std::string_view ArgTextView(std::string_view command) {
    // Command texts are short: a plain search beats a library call here.
    auto open = std::find(command.begin(), command.end(), '(');
    if (open == command.end()) return {};
    auto close = std::find(open + 1, command.end(), ')');
    return trimBlanksView(std::string_view(open + 1, close));
}

std::string_view ArgFieldView(std::string_view text, int n) {
    size_t pos = 0;
    std::string_view field;
    for (int i = 1; i <= n; ++i) {
        // The first character of a field is taken unless it is the separator
        // that ended the previous one; then the field runs up to the next ";".
        size_t start = pos;
        if (pos < text.size()) {
            if (text[pos] == ';') ++start;
            ++pos;
        }
        while (pos < text.size() && text[pos] != ';')
            ++pos;
        field = start < pos ? text.substr(start, pos - start) : std::string_view();
    }
    return trimBlanksView(field);
}

}  // namespace qm

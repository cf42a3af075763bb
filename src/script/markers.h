#pragma once

#include <string_view>

namespace qm {

// What FetchCommand returns besides command texts: the end of a stream, and the result of a
// false condition that has skipped its block. Both differ from every command text, and
// ExecuteCommand ignores them.
inline constexpr std::string_view kEndMarker = "\"end\"";
inline constexpr std::string_view kSkipMarker = "\"next\"";

inline bool isMarker(std::string_view text) {
    return text == kEndMarker || text == kSkipMarker;
}

}  // namespace qm

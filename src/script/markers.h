#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

// What FetchCommand gives: a command, the end of the stream, or the result of a false
// condition that has skipped its block.
enum class FetchKind : uint8_t { Command, End, Skip };

struct Fetched {
    FetchKind kind = FetchKind::End;
    std::string text;  // the command; empty for End and Skip

    static Fetched command(std::string text) { return {FetchKind::Command, std::move(text)}; }
    static Fetched end() { return {FetchKind::End, {}}; }
    static Fetched skip() { return {FetchKind::Skip, {}}; }

    bool isCommand() const { return kind == FetchKind::Command; }
    bool isEnd() const { return kind == FetchKind::End; }
};

// The texts of the end and skip results where a fetched command is kept as text: a timer keeps
// the command after it, and game saves and state dumps show the timers. Both differ from every
// command text, and ExecuteCommand ignores them.
inline constexpr std::string_view kEndMarker = "\"end\"";
inline constexpr std::string_view kSkipMarker = "\"next\"";

inline bool isMarker(std::string_view text) {
    return text == kEndMarker || text == kSkipMarker;
}

// The fetched command's text, or the marker text of an end or a skip.
inline std::string fetchedText(Fetched fetched) {
    switch (fetched.kind) {
        case FetchKind::Command:
            return std::move(fetched.text);
        case FetchKind::End:
            return std::string(kEndMarker);
        case FetchKind::Skip:
            return std::string(kSkipMarker);
    }
    return std::move(fetched.text);
}

}  // namespace qm

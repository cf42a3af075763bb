#include "script/fetch_command.h"

#include <algorithm>
#include <optional>

#include "game/engine.h"
#include "script/brace_index.h"
#include "script/char_sequence.h"
#include "script/conditions.h"
#include "script/stream_source.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm {

namespace {

constexpr std::size_t kMaxCommandLength = 9999;

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerPrefix[i]) return false;
    }
    return true;
}

bool isBrace(char c) {
    return c == '{' || c == '}';
}

// Adds a piece of a command's text: braces are dropped, and blanks before the command's first
// character; the text stops growing at the command length limit.
void appendCommandPart(std::string& text, std::string_view part) {
    const char* p = part.data();
    const char* const end = p + part.size();
    while (p != end) {
        if (text.empty()) {
            while (p != end && (*p == ' ' || isBrace(*p)))
                ++p;
        }
        const char* run = p;
        while (p != end && !isBrace(*p))
            ++p;
        const std::size_t room = kMaxCommandLength - std::min(text.size(), kMaxCommandLength);
        text.append(run, std::min(static_cast<std::size_t>(p - run), room));
        if (p != end) ++p;  // the brace
    }
}

bool isQueueLike(StreamKind kind) {
    return kind == StreamKind::Action || kind == StreamKind::EnterExit ||
           kind == StreamKind::Loop1 || kind == StreamKind::Loop2 || kind == StreamKind::Function;
}

class StreamReader {
  public:
    StreamReader(Engine& engine, const StreamSource& src)
        : engine_(engine),
          src_(src),
          seq_(src.queue ? CharSequence::consuming(*src.queue, *src.column)
                         : CharSequence(*src.lines, *src.position)) {}

    ~StreamReader() {
        if (src_.column) {
            *src_.column = seq_.position().column;
        } else {
            *src_.position = seq_.position();
        }
    }

    void fetch(Fetched& out);

  private:
    bool readCommand(std::string& text);
    bool skipBraceBlock();
    void endStream();
    void applyCharacterMarker(std::string_view text);

    Engine& engine_;
    const StreamSource& src_;
    CharSequence seq_;
};

// What a stream does when it has no complete command left.
void StreamReader::endStream() {
    switch (src_.kind) {
        case StreamKind::Action:
        case StreamKind::EnterExit:
        case StreamKind::Loop1:
        case StreamKind::Loop2:
        case StreamKind::Function:
            seq_.setPosition({1, 1});
            break;
        case StreamKind::Cutscene:
            engine_.script.cutmode.incutscene = false;
            break;
        case StreamKind::Main:
        case StreamKind::None:
            break;
    }
}

// Reads the next command up to its ")", dropping braces and leading blanks. False (after the
// stream's end behaviour) when the source runs out first.
bool StreamReader::readCommand(std::string& text) {
    bool closed = false;
    while (!closed && !seq_.atEnd()) {
        std::string_view rest = seq_.restOfLine();
        std::size_t close = rest.find(')');
        std::size_t take = close == std::string_view::npos ? rest.size() : close + 1;
        appendCommandPart(text, rest.substr(0, take));
        closed = close != std::string_view::npos;
        seq_.advanceInLine(take);
    }
    if (!closed) endStream();
    return closed;
}

// Skips the "{ ... }" block at the position. False (after the stream's end behaviour) when the
// source ends before its closing brace.
bool StreamReader::skipBraceBlock() {
    if (src_.braces) {
        const BracePair* pair = findIndexedBrace(*src_.braces, seq_.position());
        // The index is only trusted while the text still has a "}" where it says.
        if (pair && seq_.charAt(pair->close) == '}') {
            seq_.setPosition(pair->close);
            seq_.advance();
            return true;
        }
    }
    int depth = 1;
    seq_.advance();
    while (!seq_.atEnd()) {
        char c = seq_.peek();
        seq_.advance();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 1) return true;
            --depth;
        }
    }
    endStream();
    return false;
}

void StreamReader::applyCharacterMarker(std::string_view text) {
    if (startsWithNoCase(text, "c1")) {
        if (auto n = parseWholeNumber(ArgField(ArgText(text), 1))) engine_.script.SelfChar = *n;
    } else if (startsWithNoCase(text, "c2")) {
        engine_.script.SelfChar = -1;
    }
}

// Reads into `out`, whose text buffer is reused.
void StreamReader::fetch(Fetched& out) {
    ScriptState& st = engine_.script;
    std::string& text = out.text;
    // Set while the statement after a false condition is being consumed.
    bool skipping = false;
    auto result = [&](FetchKind kind) {
        out.kind = kind;
        if (kind != FetchKind::Command) text.clear();
    };
    auto skipResult = [&](bool ended) {
        if (skipping) st.SkippingSingle = false;
        st.SkipDone = true;
        result(ended ? FetchKind::End : FetchKind::Skip);
    };

    for (;;) {
        text.clear();
        if (!readCommand(text)) {
            if (skipping) return skipResult(true);
            return result(FetchKind::End);
        }
        applyCharacterMarker(text);

        std::optional<bool> holds;
        if (startsWithNoCase(text, "if") || startsWithNoCase(text, "timer")) {
            holds = evaluateCondition(engine_, text);
        }
        if (!holds) {
            if (skipping) return skipResult(false);
            return result(FetchKind::Command);
        }
        if (*holds) continue;  // the condition's block is read as ordinary commands

        while (!seq_.atEnd() && seq_.peek() == ' ')
            seq_.advance();
        if (!seq_.atEnd() && seq_.peek() == '{') return skipResult(!skipBraceBlock());
        // No block: the next statement is consumed; a condition or timer in it skips in turn.
        skipping = true;
        st.SkippingSingle = true;
    }
}

void fetchFrom(Engine& engine, const StreamSource& src, Fetched& out) {
    out.kind = FetchKind::End;
    out.text.clear();
    if (src.kind == StreamKind::None) return;

    // A lone entry shorter than two characters (an empty block) ends the stream unread.
    if (isQueueLike(src.kind) && src.lines->size() == 1 && src.lines->front().size() < 2) {
        if (src.position) src.position->line = 1;
        return;
    }
    StreamReader reader(engine, src);
    reader.fetch(out);
}

}  // namespace

void FetchCommandInto(Engine& engine, std::string_view stream, int slot, Fetched& out) {
    fetchFrom(engine, resolveStream(engine, stream, slot), out);
}

void FetchFunctionCommandInto(Engine& engine, int slot, Fetched& out) {
    fetchFrom(engine, functionStream(engine, slot), out);
}

Fetched FetchCommand(Engine& engine, std::string_view stream, int slot) {
    Fetched fetched;
    FetchCommandInto(engine, stream, slot, fetched);
    return fetched;
}

}  // namespace qm

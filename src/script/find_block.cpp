/*
 * Cuts the block of an event out of a script and hands it to the queue of the stream that will run
 * it. FindBlock scans for a matching header and leaves the sequence just behind its ")"; readPiece
 * then collects the block from there, so both must work on the same CharSequence in that order.
 * queueBlock picks the queue by event name. Nothing is kept here between calls: the queues and
 * brace indexes live in engine.script.
 */
#include "script/find_block.h"

#include <string>
#include <utility>

#include "game/engine.h"
#include "script/brace_index.h"
#include "script/char_sequence.h"
#include "util/args.h"
#include "util/text.h"

namespace qm {

namespace {

// The last characters read, lower-cased: enough to see a keyword and the four characters
// before it, however long the script is.
class RecentChars {
  public:
    explicit RecentChars(std::size_t keep) : keep_(keep) {}
    void push(char c) {
        // Trimming only now and then spares a move per character: for "on" keep_ is 6, so the text
        // grows to 40, is cut to 6 and grows again.
        if (text_.size() >= 4 * keep_ + 16) text_.erase(0, text_.size() - keep_);
        text_.push_back(lowerAscii(c));
    }
    void reset(std::string_view text) { text_.assign(text); }
    bool endsWith(std::string_view tail) const { return std::string_view(text_).ends_with(tail); }
    // The up to `count` characters that stand before the last `skip` ones.
    std::string_view before(std::size_t skip, std::size_t count) const {
        // `skip` must not exceed the text length, or the unsigned subtraction wraps; FindBlock
        // calls this only after endsWith has matched that many characters.
        std::size_t end = text_.size() - skip;
        std::size_t start = end > count ? end - count : 0;
        return std::string_view(text_).substr(start, end - start);
    }

  private:
    std::size_t keep_;
    std::string text_;
};

bool startsWithIf(std::string_view piece) {
    return piece.size() >= 2 && lowerAscii(piece[0]) == 'i' && lowerAscii(piece[1]) == 'f';
}

// Appends the next piece of a block to `block`; false when the script ended before one began.
bool readPiece(CharSequence& seq, std::string& block, bool first, bool& beginsWithIf) {
    while (!seq.atEnd() && seq.peek() == ' ')
        seq.advance();
    if (seq.atEnd()) return false;
    std::size_t start = block.size();
    if (seq.peek() == '{') {
        int depth = 0;
        bool closed = false;
        // Nested braces are copied along: "{a(1){b(2)}}" reaches depth 2 and, as a first piece, is
        // stored as "{a(1){b(2)}". If the script ends before the block closes, the text read so
        // far is kept.
        while (!seq.atEnd()) {
            char c = seq.peek();
            seq.advance();
            block.push_back(c);
            if (c == '{') {
                ++depth;
            } else if (c == '}' && depth > 0 && --depth == 0) {
                closed = true;
                break;
            }
        }
        // The stored block keeps its opening brace only.
        if (first && closed) block.pop_back();
    } else {
        while (!seq.atEnd()) {
            std::string_view rest = seq.restOfLine();
            std::size_t close = rest.find(')');
            // A command may span lines: without a ")" the whole rest of this line is taken and the
            // loop goes on.
            std::size_t take = close == std::string_view::npos ? rest.size() : close + 1;
            block.append(rest.substr(0, take));
            seq.advanceInLine(take);
            if (close != std::string_view::npos) break;
        }
    }
    // Tests the piece just read, not the whole block: "if(a)", "if(b)" and "{c(1)}" are joined to
    // "if(a)if(b){c(1)}", where the "{" piece ends the chain and, not being first, keeps its
    // closing brace.
    beginsWithIf = startsWithIf(std::string_view(block).substr(start));
    return true;
}

bool headerMatches(std::string_view args, std::string_view event, std::string_view keyword) {
    if (keyword == "row") return ArgField(args, 1).substr(0, 1) == event;
    if (ArgField(args, 1) == event) return true;
    return keyword == "on" && ArgField(args, 2) == event;
}

}  // namespace

void queueBlock(Engine& engine, std::string_view event, std::string block) {
    // Covers both a missing event and a header without a block, as findEventBlock returns empty
    // text for either.
    if (block.empty()) return;
    ScriptState& st = engine.script;
    if (event == "loop1") {
        st.Loop1List.push_back(std::move(block));
        // Rebuilt after the append so that the index covers the new entry; FetchCommand uses it to
        // jump over false blocks.
        buildBraceIndex(st.Loop1Braces, st.Loop1List);
    } else if (event == "loop2") {
        st.Loop2List.push_back(std::move(block));
        buildBraceIndex(st.Loop2Braces, st.Loop2List);
    } else if (event == "enter" || event == "exit") {
        st.EnterExitQueue.push_back(std::move(block));
    } else {
        st.ActionQueue.push_back(std::move(block));
    }
}

std::optional<FoundBlock> FindBlock(const TStringList& script, std::string_view event,
                                    std::string_view keyword) {
    if (script.empty() || keyword.empty()) return std::nullopt;
    // Lower case is needed twice: RecentChars stores lower-cased text, and headerMatches compares
    // the key with "on" and "row".
    const std::string key = lowerAscii(keyword);
    RecentChars recent(key.size() + 4);
    std::string header;
    CharSequence seq(script, {1, 1});
    std::optional<FoundBlock> found;
    while (!found && !seq.atEnd()) {
        recent.push(seq.peek());
        seq.advance();
        if (!recent.endsWith(key) || recent.before(key.size(), 4) == "goto") continue;

        // A header: the keyword and everything up to the next ")".
        header = key;
        recent.reset(key);
        while (!seq.atEnd()) {
            char c = seq.peek();
            seq.advance();
            header.push_back(c);
            recent.push(c);
            if (c == ')') break;
        }
        std::string args = ArgText(header);
        // A header that names another event is dropped and the scan resumes behind it.
        if (headerMatches(args, event, key)) found = FoundBlock{{}, std::move(args)};
    }
    if (!found) return std::nullopt;

    bool more = true;
    // Reads at least one piece. If the script ends first, the result still counts as found, with
    // an empty block.
    for (bool first = true; more; first = false) {
        if (!readPiece(seq, found->block, first, more)) break;
    }
    return found;
}

std::string findEventBlock(const TStringList& script, std::string_view event) {
    std::optional<FoundBlock> found = FindBlock(script, event, "on");
    return found ? std::move(found->block) : std::string();
}

void queueEventBlock(Engine& engine, const TStringList& script, std::string_view event) {
    queueBlock(engine, event, findEventBlock(script, event));
}

}  // namespace qm

/*
 * Replaces a text reference such as "|#00012" with the line of that index from the current
 * language's list for the given kind, and returns the text unchanged when the reference cannot be
 * resolved.
 */
#include "script/lang_text.h"

#include "game/engine.h"

namespace qm {

namespace {

const TStringList& listOf(const RLang& lang, LangKind kind) {
    switch (kind) {
        case LangKind::Speech:
            return lang.speech;
        case LangKind::VoiceSpeech:
            return lang.voicespeech;
        case LangKind::OffSpeech:
            return lang.offspeech;
        case LangKind::VoiceOffSpeech:
            return lang.voiceoffspeech;
        case LangKind::ShowInfo:
            return lang.showinfo;
        case LangKind::Textout:
            return lang.textout;
        case LangKind::Setstring:
            return lang.setstring;
        case LangKind::Row:
            return lang.row;
    }
    // Reached only by a value outside the enumerators, so that a valid reference is returned even
    // then.
    return lang.speech;
}

}  // namespace

std::string LangText(const Engine& engine, std::string_view text, LangKind kind) {
    if (!text.starts_with("|#")) return std::string(text);
    // The line index is the number in the five characters after "|#".
    const std::string_view digits = text.substr(2, 5);
    // A bare "|#" would otherwise pass the loop below and read as index 0.
    if (digits.empty()) return std::string(text);
    std::size_t index = 0;
    for (char c : digits) {
        // "|#12" gives 12, but "|#12 a" is returned as written because of the blank. Five digits
        // reach at most 99999, so the index cannot overflow.
        if (c < '0' || c > '9') return std::string(text);
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    const int language = engine.world.globals.currentLanguage;
    const auto& langs = engine.world.langs;
    if (language < 0 || static_cast<std::size_t>(language) >= langs.size())
        return std::string(text);
    const TStringList& lines = listOf(langs[static_cast<std::size_t>(language)], kind);
    // A reference past the end of the list is left as written, so the fault shows.
    if (index >= lines.size()) return std::string(text);
    return lines[index];
}

}  // namespace qm

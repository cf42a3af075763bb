#include "world/lang_text.h"

#include <algorithm>

#include "world/world.h"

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
    return lang.speech;
}

// The index of `text` in the base language's interface words, or -1.
int baseWordIndex(const World& world, const std::string& text) {
    const TStringList& keys = world.langs[0].kommandos;
    auto it = std::find(keys.begin(), keys.end(), text);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

// The word `base` in language `language`: the line of that language's interface words at the
// place where the base language has `base`. A word the base list lacks stays as it is shown;
// a language whose list is too short shows the base word.
void translateWord(const World& world, int language, const std::string& base, std::string& shown) {
    if (base.empty()) return;
    int i = baseWordIndex(world, base);
    if (i < 0) return;
    const TStringList& words = world.langs[language].kommandos;
    shown = i < static_cast<int>(words.size()) ? words[i] : base;
}

}  // namespace

std::string LangText(const World& world, std::string_view text, LangKind kind) {
    if (!text.starts_with("|#")) return std::string(text);
    // The line index is the number in the five characters after "|#".
    const std::string_view digits = text.substr(2, 5);
    if (digits.empty()) return std::string(text);
    std::size_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::string(text);
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    const int language = world.globals.currentLanguage;
    const auto& langs = world.langs;
    if (language < 0 || static_cast<std::size_t>(language) >= langs.size())
        return std::string(text);
    const TStringList& lines = listOf(langs[static_cast<std::size_t>(language)], kind);
    // A reference past the end of the list is left as written, so the fault shows.
    if (index >= lines.size()) return std::string(text);
    return lines[index];
}

void translateInterfaceWords(World& world, int language) {
    if (language < 0 || language > kMaxLanguages) return;
    for (TActionCommand& c : world.actionCommands)
        translateWord(world, language, c.baseText, c.text);
    GameSettings& s = world.settings;
    translateWord(world, language, s.linkWordBase, s.linkWord);
    translateWord(world, language, s.giveWordBase, s.giveWord);
    translateWord(world, language, s.defaultActionWordBase, s.defaultActionWord);
    world.globals.currentLanguage = language;
}

}  // namespace qm

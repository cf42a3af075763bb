/*
 * Fills the string lists of the languages from one file, then cuts a marker from the front of
 * lines in six of the nine lists. readLanguages keeps a language number and a list number while it
 * walks the lines, and languageList turns the list number into the member to append to.
 */
#include "data/game004.h"

#include "util/args.h"

namespace qm {

namespace {

constexpr int kListsPerLanguage = 9;
constexpr std::string_view kSectionEnd = "*/*";
constexpr std::string_view kNewMark = "*NEU*";

void readLanguages(GameFileReader& reader, World& world) {
    reader.next();  // line 1 is not used
    int language = 0;
    int list = 1;
    // Null once the language number passes the table: lines are then dropped, but sections are
    // still counted.
    RLang* target = &world.langs[0];
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        if (!line.starts_with(kSectionEnd)) {
            if (target) languageList(*target, list)->emplace_back(line);
            continue;
        }
        if (list < kListsPerLanguage) {
            ++list;
            continue;
        }
        // This line ended a language's last list: it names the next language, if lines follow.
        if (reader.atEnd()) break;
        ++language;
        list = 1;
        target = language <= kMaxLanguages ? &world.langs[language] : nullptr;
        if (target) target->name = charsFrom(ArgField(line, 1), 4);
    }
}

}  // namespace

TStringList* languageList(RLang& language, int n) {
    switch (n) {
        case 1:
            return &language.speech;
        case 2:
            return &language.voicespeech;
        case 3:
            return &language.offspeech;
        case 4:
            return &language.voiceoffspeech;
        case 5:
            return &language.showinfo;
        case 6:
            return &language.textout;
        case 7:
            return &language.setstring;
        case 8:
            return &language.row;
        case 9:
            return &language.kommandos;
        default:
            return nullptr;
    }
}

void readGame004(GameFileReader* reader, World& world) {
    if (reader) readLanguages(*reader, world);

    for (RLang& language : world.langs) {
        for (int n : {1, 3, 5, 6, 7, 8}) {
            for (std::string& line : *languageList(language, n)) {
                // One marker is cut per line: "*NEU**NEU*a" becomes "*NEU*a". A line left empty
                // stays in the list, so line numbers hold.
                if (line.starts_with(kNewMark)) line.erase(0, kNewMark.size());
            }
        }
    }
}

}  // namespace qm

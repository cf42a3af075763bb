#pragma once

#include <string>
#include <string_view>

namespace qm {

struct World;

// The language list a reference reads from.
enum class LangKind {
    Speech,
    VoiceSpeech,
    OffSpeech,
    VoiceOffSpeech,
    ShowInfo,
    Textout,
    Setstring,
    Row
};

// A text beginning "|#" stands for a line of the current language's list of that kind: the
// number in its characters 3 to 7 is the line index (first line 0). Other texts are returned
// unchanged.
std::string LangText(const World& world, std::string_view text, LangKind kind);

// Makes `language` (0 = the base language) the current one and shows the interface commands
// and the link, give and default action words in it.
void translateInterfaceWords(World& world, int language);

}  // namespace qm

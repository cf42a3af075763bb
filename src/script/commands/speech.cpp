// Speech texts of characters and off-screen speech, with their voices.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "audio/voices.h"
#include "chars/character_basics.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "script/commands/audio.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lang_text.h"
#include "world/walkmap.h"

namespace qm::commands {

namespace {

// The field is lower-cased but not expanded, so the keyword has to stand literally in the script,
// in any mix of cases.
bool isDontWait(const Command& command, int n) {
    return lowerAscii(ArgField(command.args, n)) == "dontwait";
}

// Characters of a UTF-8 text (continuation bytes do not count).
int characterCount(std::string_view text) {
    // For "aé" the bytes are 61, C3 and A9; A9 masked with C0 gives 80 and is skipped, so the
    // count is 2.
    int n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Ticks a speech text stays without a voice: its fade in and out, then a share per character
// by the text speed, and one second.
int32_t textTicks(const Engine& engine, std::string_view text, int font) {
    // With a fading of 10, a text speed of 3 and 20 characters this gives 20 + 60 + 50 = 130
    // ticks, at 50 ticks a second.
    return 2 * engine.world.fonts.get(font).fading + engine.ui.TextSpeed * characterCount(text) +
           50;
}

// The character a speech names: "self" is SelfChar when set, else the focus character; -1 for
// "none" and for names no character among the first 127 has.
int speakerSlot(Engine& engine, std::string_view field) {
    std::string name = lowerAscii(Expand(engine, field));
    if (name == "self") {
        const int self = engine.script.SelfChar;
        name = self != -1 ? engine.world.chars.get(self).instance
                          : lowerAscii(engine.world.globals.focusCharacter);
    }
    if (name.empty() || name == "none") return -1;
    return activeCharacterSlot(engine.world, name);
}

}  // namespace

// Sets text, font and duration on the speaking character, then makes the running script wait that
// long unless told otherwise. Nothing happens while a cutscene is being skipped.
void speech(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    const int slot = speakerSlot(engine, ArgField(command.args, 1));
    // Slot 0 is refused as well as -1, so a speech needs a character slot of 1 or more.
    if (slot < 1) return;
    Rroomchar& c = engine.world.chars[slot];
    c.speaktext =
        Expand(engine, LangText(engine.world, ArgField(command.args, 2), LangKind::Speech));
    // A font set on the character itself wins; -1 means there is none. Then the costume's default
    // applies, with 0 replaced by font 1.
    if (c.usefont != -1) {
        c.speakfont = c.usefont;
    } else {
        const int32_t font = costumeOf(engine.world, c).defaultfont;
        c.speakfont = font == 0 ? 1 : font;
    }
    const int32_t fading = engine.world.fonts.get(c.speakfont).fading;
    const std::string voice =
        LangText(engine.world, ArgField(command.args, 3), LangKind::VoiceSpeech);
    // The voice decides the duration when playVoice returns one; otherwise the text length does.
    // Text and font must already be set here, since textTicks is computed from both.
    c.speaktime = playVoice(engine, voice, ArgField(command.args, 4), fading, c.lastspeech)
                      .value_or(textTicks(engine, c.speaktext, c.speakfont));
    c.fadetime = 0;
    // The keyword is accepted in the voice field and in the two after it, so a script can leave
    // out the voice and still not wait.
    if (!isDontWait(command, 3) && !isDontWait(command, 4) && !isDontWait(command, 5))
        setWaitOfRunningStream(engine, c.speaktime);
}

void offspeech(Engine& engine, const Command& command) {
    if (skipInProgress(engine)) return;
    const World& world = engine.world;
    const Rroom& room = world.rooms.get(world.globals.currentRoom);
    // Positions are given in grid cells and scaled to coordinates by the cell size, which depends
    // on whether the current room uses the doubled walkmap. With a unit of 2.5, cell 1 gives 2.5
    // and rounds to 2, while cell 3 gives 7.5 and rounds to 8.
    const double unit =
        room.doppelwalkmap ? world.fineGridUnit() : static_cast<double>(world.gridUnit());
    OffScreenSpeech& off = engine.offSpeech;
    const std::string_view args = command.args;
    off.x = static_cast<int32_t>(
        roundHalfEven(evaluateNumber(engine, ArgField(args, 1)).value_or(0) * unit));
    off.y = static_cast<int32_t>(
        roundHalfEven(evaluateNumber(engine, ArgField(args, 2)).value_or(0) * unit));
    off.text = Expand(engine, LangText(engine.world, ArgField(args, 3), LangKind::OffSpeech));
    off.font = engine.ui.DefaultFont;
    off.colour = static_cast<int32_t>(world.settings.OffColor);
    const int32_t fading = world.fonts.get(off.font).fading;
    const std::string voice = LangText(world, ArgField(args, 4), LangKind::VoiceOffSpeech);
    const std::optional<int32_t> voiceTicks =
        playVoice(engine, voice, ArgField(args, 5), fading, off.slot);
    off.hasVoice = voiceTicks.has_value();
    off.time = voiceTicks.value_or(textTicks(engine, off.text, off.font));
    off.fade = 0;
    // The flag is set only for a duration of at least one tick, so a speech of zero length never
    // counts as running.
    engine.tick.offSpeechRunning = off.time >= 1;
    if (!isDontWait(command, 4) && !isDontWait(command, 5))
        setWaitOfRunningStream(engine, off.time);
}

}  // namespace qm::commands

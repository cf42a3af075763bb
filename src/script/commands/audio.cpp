/*
 * Reads the arguments of the audio script commands and hands them to the audio code. Names go
 * through field(), which expands them, while volumes are evaluated as numbers with a fallback for
 * unreadable text. The handlers keep no state of their own; playmusic alone may put its work off,
 * by leaving its command text in the cutscene state for stopSkip to run later.
 */
#include "script/commands/audio.h"

#include <algorithm>
#include <string>

#include "audio/music.h"
#include "audio/script_sounds.h"
#include "audio/sounds.h"
#include "chars/character_basics.h"
#include "chars/walk_sound.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "game/object_rules.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/text.h"

namespace qm::commands {

namespace {

std::string field(Engine& engine, const Command& command, int n) {
    return Expand(engine, ArgField(command.args, n));
}

// A volume argument; 100 when it is missing or not a number.
int volumeField(Engine& engine, const Command& command, int n) {
    const std::string text = trimBlanks(ArgField(command.args, n));
    // A readable number is passed on as it is, without a range check; only missing or unreadable
    // text becomes 100.
    return text.empty() ? 100 : evaluateNumber(engine, text).value_or(100);
}

// A volume command's value; -1 (ignored) when it is not a number.
int levelField(Engine& engine, const Command& command) {
    return evaluateNumber(engine, ArgField(command.args, 1)).value_or(-1);
}

}  // namespace

void fadespeed(Engine& engine, const Command& command) {
    setFadeSpeed(engine, field(engine, command, 1));
}
void musicvolume(Engine& engine, const Command& command) {
    setMusicVolume(engine, levelField(engine, command));
}
void soundvolume(Engine& engine, const Command& command) {
    setSoundVolume(engine, levelField(engine, command));
}
void speechvolume(Engine& engine, const Command& command) {
    setSpeechVolume(engine, levelField(engine, command));
}
void setwalksound(Engine& engine, const Command& command) {
    const std::string name = characterArgument(engine, ArgField(command.args, 1));
    // The name "none" gives slot -1 without a lookup, so it never depends on which characters
    // exist.
    const int slot = name == "none" ? -1 : activeCharacterSlot(engine.world, name);
    setWalkSound(engine, slot, lowerAscii(field(engine, command, 2)));
}
void loopstop(Engine& engine, const Command& command) {
    loopStop(engine, Expand(engine, command.args));  // the whole argument text is the name
}
void loopsound(Engine& engine, const Command& command) {
    loopSound(engine, field(engine, command, 1), volumeField(engine, command, 2),
              field(engine, command, 3));
}
void stopsound(Engine& engine, const Command& command) {
    stopSound(engine, field(engine, command, 1));
}
void playsound(Engine& engine, const Command& command) {
    playSound(engine, field(engine, command, 1), volumeField(engine, command, 2),
              field(engine, command, 3));
}
void playmusic(Engine& engine, const Command& command) {
    // A skipped cutscene's music starts when the skip ends.
    if (skipInProgress(engine)) {
        // The whole command is kept, not just the track name, because stopSkip executes it again
        // as a command. A later playmusic in the same skip overwrites it, so only the last one is
        // started.
        engine.script.cutmode.lastmusic = std::string(command.text);
        return;
    }
    playMusic(engine, field(engine, command, 1), field(engine, command, 2),
              field(engine, command, 3));
}
void stopmusic(Engine& engine, const Command&) {
    stopMusic(engine);
}
void extractsound(Engine& engine, const Command& command) {
    TStringList names;
    // One more field than there are semicolons: "a;b;;c" has three, so fields 1 to 4 are read, and
    // the empty third one is dropped, which leaves three names.
    const int fields = static_cast<int>(std::count(command.args.begin(), command.args.end(), ';'));
    for (int n = 1; n <= fields + 1; ++n) {
        std::string name = lowerAscii(trimBlanks(field(engine, command, n)));
        if (!name.empty()) names.push_back(std::move(name));
    }
    extractSoundList(engine, names);
}
void setdsp(Engine& engine, const Command& command) {
    setDefaultPreset(engine, field(engine, command, 1));
}

}  // namespace qm::commands

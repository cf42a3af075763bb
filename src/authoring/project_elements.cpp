// Object definitions, character looks, items and characters.

#include <array>

#include "authoring/project_parts.h"

namespace qm::authoring {

namespace {

Frame readFrame(Fields& fields) {
    Frame frame;
    frame.image1 = fields.reference("image", "image");
    frame.image2 = fields.reference("image2", "image");
    // Asks for exactly two numbers, so the indexing below needs both; without the key the picture
    // sits at offset 0, 0.
    const std::vector<int> offset = fields.integers("offset", 2, {0, 0});
    const std::vector<int> offset2 = fields.integers("offset2", 2, {0, 0});
    frame.x1 = offset[0];
    frame.y1 = offset[1];
    frame.x2 = offset2[0];
    frame.y2 = offset2[1];
    frame.skriptzeile = fields.text("line");
    fields.finish();
    return frame;
}

// "frames = [{ image = ... }, ...]" and "speed" of a state or animation.
template <std::size_t N>
int readFrames(Fields& fields, std::array<Frame, N>& frames) {
    // N comes from the array type and is passed as the limit, because the loop writes by position
    // and must not run past the array. Frames without a table keep their defaults.
    std::vector<Fields> list = fields.tables("frames", N);
    for (std::size_t i = 0; i < list.size(); ++i)
        frames[i] = readFrame(list[i]);
    // The speed belongs to the table that holds the frames, so one value covers the whole
    // sequence.
    return static_cast<int>(fields.integer("speed", 5, 0, 255));
}

// The animation names of a look, by number - 1.
const std::array<std::string, 16> kAnimationNames = {
    "stand_down", "stand_up", "stand_right",    "walk_down",     "walk_up",     "walk_right",
    "talk_down",  "talk_up",  "talk_right",     "walktalk_down", "walktalk_up", "walktalk_right",
    "idle",       "idle2",    "special_minus1", "special_0",
};

// 1..36, or 0 when the key names no animation.
int animationNumber(const std::string& key) {
    // The position in the table decides the number: stand_down gives 1 and special_0 gives 16.
    // Reordering the table would move animations to other slots of a look.
    for (std::size_t i = 0; i < kAnimationNames.size(); ++i) {
        if (key == kAnimationNames[i]) return static_cast<int>(i) + 1;
    }
    // The left-facing names lie outside the table because their numbers do not follow on from 16.
    if (key == "stand_left") return 33;
    if (key == "walk_left") return 34;
    if (key == "talk_left") return 35;
    if (key == "walktalk_left") return 36;
    // Six characters of prefix and at most two more keep std::stoi far from overflow. The digit
    // test then refuses keys such as extra_ and extra_-1.
    if (key.rfind("extra_", 0) == 0 && key.size() <= 8) {
        const std::string digits = key.substr(6);
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(digits);
            // extra_1 gives 17 and extra_20 gives 36, so extra_17 to extra_20 share the numbers 33
            // to 36 with the left-facing names. extra_0 and extra_21 fall through to 0.
            if (n >= 1 && n <= 20) return 16 + n;
        }
    }
    return 0;
}

}  // namespace

// The key only says where to report the fault. It is empty when the name comes from a file name
// rather than from a value in the file.
void checkName(Fields& file, const std::string& key, const std::string& name) {
    if (name.empty()) file.fail(key, "expected a name that is not empty");
    for (char c : name) {
        if (c == ';' || c == '\n' || c == '\r') {
            file.fail(key, "a name may not hold \";\" or a line break: \"" + name + "\"");
        }
    }
}

ObjectSpec readObjectDefinition(Fields& file, const std::string& name) {
    ObjectSpec object;
    object.name = name;
    object.width = static_cast<int>(file.integer("width", 0, 0, 65535));
    object.height = static_cast<int>(file.integer("height", 0, 0, 65535));
    object.drawadd = file.boolean("additive", false);
    // The capacity of object.states is the limit, since tables are stored by position. States
    // without a table keep their default values.
    std::vector<Fields> states = file.tables("states", object.states.size());
    if (states.empty()) file.fail("", "expected at least one [[states]] table");
    for (std::size_t s = 0; s < states.size(); ++s) {
        // readFrames takes both frames and speed out of the state's table, so finish may only
        // follow it.
        object.states[s].animspeed = readFrames(states[s], object.states[s].frames);
        states[s].finish();
    }
    file.finish();
    return object;
}

LookSpec readLook(Fields& file, const std::string& name) {
    LookSpec look;
    look.name = name;
    // The colour and the walking speed take their defaults from LookSpec itself; the other
    // settings have theirs written here.
    look.textcolor = file.colour("text_colour", look.textcolor);
    look.walkspeed = static_cast<int>(file.integer("walk_speed", look.walkspeed, 1, 1000));
    look.dontzoom = file.boolean("no_zoom", false);
    look.useleft = file.boolean("own_left_animations", false);
    look.memres = file.boolean("keep_loaded", false);
    look.ghost = file.boolean("ghost", false);
    look.walksound = file.reference("walk_sound", "sound");
    const std::vector<std::string> extras = file.textList("extra_names");
    // Checked before the copy, which writes into a container of fixed capacity. The message spells
    // out 20, so it has to change together with that capacity.
    if (extras.size() > look.extranames.size())
        file.fail("extra_names", "expected at most 20 names");
    for (std::size_t i = 0; i < extras.size(); ++i) {
        if (extras[i].find(';') != std::string::npos)
            file.fail("extra_names", "a name may not hold \";\"");
        look.extranames[i] = extras[i];
    }
    look.defaultfont = static_cast<int>(file.integer("font", 1, 1, 100));
    look.charzoom = static_cast<int>(file.integer("zoom", 100, 1, 1000));
    std::vector<std::pair<std::string, Fields>> animations = file.namedTables("animations");
    if (animations.empty())
        file.fail("", "expected at least one animation ([animations.stand_down])");
    for (auto& [key, fields] : animations) {
        const int number = animationNumber(key);
        if (number == 0) {
            fields.fail("",
                        "unknown animation; expected stand_down, stand_up, stand_right, "
                        "walk_*, talk_*, walktalk_* (down, up, right, left), idle, idle2, "
                        "special_minus1, special_0 or extra_1 .. extra_20");
        }
        // Numbers start at 1 and slots at 0, so walk_down, number 4, fills slot 3. The test for 0
        // above has to come first, or the subtraction would wrap to a huge index.
        CharAnimation& animation = look.animations[static_cast<std::size_t>(number - 1)];
        animation.width = static_cast<int>(fields.integer("width", 0, 0, 65535));
        animation.height = static_cast<int>(fields.integer("height", 0, 0, 65535));
        // Without a foot point the middle of the bottom edge is used, which is why width and
        // height are read first. A size of 121 by 300 gives 60, 300, as the division drops the
        // half.
        const std::vector<int> foot =
            fields.integers("foot", 2, {animation.width / 2, animation.height});
        animation.middleX = foot[0];
        animation.middleY = foot[1];
        animation.animspeed = readFrames(fields, animation.frames);
        fields.finish();
    }
    file.finish();
    return look;
}

ItemSpec readItem(Fields& file, const std::string& name) {
    ItemSpec item;
    item.name = name;
    std::vector<Fields> states = file.tables("states", item.states.size());
    if (states.empty()) file.fail("", "expected at least one [[states]] table");
    for (std::size_t s = 0; s < states.size(); ++s) {
        // Item frames have their own type, so readFrames cannot be used here. The limit of 25 must
        // not exceed the capacity of frames in an item state.
        std::vector<Fields> frames = states[s].tables("frames", 25);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            ItemFrame& frame = item.states[s].frames[f];
            frame.image1 = frames[f].reference("image", "image");
            if (frame.image1.find(';') != std::string::npos) {
                frames[f].fail("image", "an image name may not hold \";\"");
            }
            frame.image2 = frames[f].reference("image2", "image");
            frames[f].finish();
        }
        // Uses the same default and range as readFrames, so items and objects accept the same
        // speeds.
        item.states[s].animspeed = static_cast<int>(states[s].integer("speed", 5, 0, 255));
        states[s].finish();
    }
    item.sounds = file.referenceList("sounds", "sound");
    file.finish();
    return item;
}

// The result is not final: readProject adds the script and later turns x and y from the foot point
// into a top-left corner.
CharacterSpec readCharacter(Fields& file, const std::string& name) {
    CharacterSpec character;
    character.name = name;
    character.look = file.requiredReference("look", "look");
    character.room = file.reference("room", "room");
    const std::vector<int> position = file.integers("position", 2, {0, 0});
    character.x = position[0];
    character.y = position[1];
    // The choice is a position in the list, counted from 0, and the stored direction counts from
    // 1: down is 1 and left is 4.
    character.startdirection = file.choice("direction", {"down", "up", "right", "left"}, 0) + 1;
    character.moveable = file.boolean("moveable", true);
    character.sounds = file.referenceList("sounds", "sound");
    file.finish();
    return character;
}

}  // namespace qm::authoring

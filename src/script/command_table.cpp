/*
 * Holds the fixed list that ties each script command name to its handler, and offers it whole or
 * narrowed by first letter. A row carries the name, the handler, an optional guard and a
 * DispatchFlow value. Guards look at the engine state or the lower-cased command text and return
 * false when the row must not take the command, which keeps apart names where one begins with
 * another. Both access functions hand out views of the same static rows in the same order, so a
 * new row in kRows reaches both without further changes.
 */
#include "script/command_table.h"

#include <array>
#include <vector>

#include "game/engine.h"
#include "script/commands/animations.h"
#include "script/commands/audio.h"
#include "script/commands/characters.h"
#include "script/commands/cutscenes.h"
#include "script/commands/effects.h"
#include "script/commands/flow.h"
#include "script/commands/game.h"
#include "script/commands/interface.h"
#include "script/commands/light.h"
#include "script/commands/objects.h"
#include "script/commands/particles.h"
#include "script/commands/rooms.h"
#include "script/commands/stored_values.h"
#include "script/commands/text_scenes.h"
#include "script/commands/variables.h"
#include "script/commands/video.h"
#include "script/commands/walkmaps.h"

namespace qm {

namespace {

// Guard for cutscene, and the first half of the guard for textscene. The text parameter is unnamed
// because only the engine state decides, but it has to stay so that the function fits the guard
// column of the table.
bool noTextScene(const Engine& e, std::string_view) {
    // The flag is read at the moment of the call, so the same command text can pass at one time
    // and be refused at another.
    return !e.world.textmode.intextscene;
}
// Guard for textscene. The textscene row stands before the textscenestyle row, so order alone
// would not keep a style command away from it; the prefix test does. The textscenestyle row has no
// guard of its own, so the running scene that blocks textscene puts no such condition on the style
// command.
bool textsceneNotStyle(const Engine& e, std::string_view lower) {
    return noTextScene(e, lower) && !lower.starts_with("textscenestyle");
}
// Guard for link, whose name is also the start of linkchar. "linkchar" gives false and "link"
// followed by anything else gives true. The linkchar row already stands earlier, but with this
// test the result for link does not depend on the order of the two rows.
bool notLinkchar(const Engine&, std::string_view lower) {
    return !lower.starts_with("linkchar");
}
// Guard for setobj, the common start of three names in the table. A text beginning with
// "setobjlight" or "setobjalpha" gives false, while "setobj" followed by an argument list gives
// true. Another command whose name begins with setobj would need its own test here if setobj must
// not take it.
bool notObjLightAlpha(const Engine&, std::string_view lower) {
    return !lower.starts_with("setobjlight") && !lower.starts_with("setobjalpha");
}
// setchar, not setcharlight or setcharalpha: characters 8 to 12 are neither "light" nor "alpha".
bool notCharLightAlpha(const Engine&, std::string_view lower) {
    // Needs a text of at least 7 characters, the length of "setchar", because substr throws when
    // the start lies past the end. The setchar row meets this once its name has matched. Exactly 7
    // characters are fine and leave `rest` empty, and a shorter remainder is simply cut at the end
    // of the text.
    std::string_view rest = lower.substr(7, 5);
    // "setcharlight" leaves "light" and gives false; "setchar(light" leaves "(ligh" and gives
    // true, so an argument that happens to be one of these words does no harm.
    return rest != "light" && rest != "alpha";
}

using namespace commands;

// Every command name in the order the interpreter tests them.
constexpr CommandRow kRows[] = {
    {"starteffect", starteffect, nullptr, DispatchFlow::End},
    {"stopeffect", stopeffect, nullptr, DispatchFlow::End},
    {"wait", wait, nullptr, DispatchFlow::End},
    {"moviewait", moviewait, nullptr, DispatchFlow::End},
    {"setlanguage", setlanguage, nullptr, DispatchFlow::End},
    {"stopskip", stopskip, nullptr, DispatchFlow::End},
    {"settransparency", settransparency, nullptr, DispatchFlow::End},
    {"group", group, nullptr, DispatchFlow::End},
    {"setstring", setstring, nullptr, DispatchFlow::End},
    {"textspeed", textspeed, nullptr, DispatchFlow::End},
    {"textenabled", textenabled, nullptr, DispatchFlow::End},
    {"quit", quit, nullptr, DispatchFlow::Stop},
    {"loadgame", loadgame, nullptr, DispatchFlow::End},
    {"savegame", savegame, nullptr, DispatchFlow::End},
    {"enablemenu", enablemenu, nullptr, DispatchFlow::End},
    {"enablemouse", enablemouse, nullptr, DispatchFlow::End},
    {"rightclickstyle", rightclickstyle, nullptr, DispatchFlow::End},
    {"offalign", offalign, nullptr, DispatchFlow::End},
    {"showmouse", showmouse, nullptr, DispatchFlow::End},
    {"linkchar", linkchar, nullptr, DispatchFlow::End},
    {"unlinkchar", unlinkchar, nullptr, DispatchFlow::End},
    {"movetext", movetext, nullptr, DispatchFlow::End},
    {"moveobj", moveobj, nullptr, DispatchFlow::End},
    {"savestring", savestring, nullptr, DispatchFlow::End},
    {"loadstring", loadstring, nullptr, DispatchFlow::End},
    {"savenum", savenum, nullptr, DispatchFlow::End},
    {"loadnum", loadnum, nullptr, DispatchFlow::End},
    {"taskbar", taskbar, nullptr, DispatchFlow::End},
    {"randomnum", randomnum, nullptr, DispatchFlow::End},
    {"sqrt", sqrt, nullptr, DispatchFlow::End},
    {"setnum", setnum, nullptr, DispatchFlow::End},
    {"exchange", exchange, nullptr, DispatchFlow::End},
    {"restart", restart, nullptr, DispatchFlow::End},
    {"jiggle", jiggle, nullptr, DispatchFlow::End},
    {"switchchar", switchchar, nullptr, DispatchFlow::End},
    {"textscene", textscene, textsceneNotStyle, DispatchFlow::End},
    {"textscenestyle", textscenestyle, nullptr, DispatchFlow::End},
    {"timer", timer, nullptr, DispatchFlow::End},
    {"activate", activate, nullptr, DispatchFlow::End},
    {"deactivate", deactivate, nullptr, DispatchFlow::End},
    {"gotolevel", gotolevel, nullptr, DispatchFlow::End},
    {"endscene", endscene, nullptr, DispatchFlow::End},
    {"minicut", minicut, nullptr, DispatchFlow::End},
    {"cutscene", cutscene, noTextScene, DispatchFlow::End},
    {"function", function, nullptr, DispatchFlow::End},
    {"stopfunction", stopfunction, nullptr, DispatchFlow::End},
    {"setpos", setpos, nullptr, DispatchFlow::End},
    {"scrollspeed", scrollspeed, nullptr, DispatchFlow::End},
    {"givelink", givelink, nullptr, DispatchFlow::End},
    {"link", link, notLinkchar, DispatchFlow::End},
    {"stopzooming", stopzooming, nullptr, DispatchFlow::End},
    {"charzoom", charzoom, nullptr, DispatchFlow::End},
    {"setlight", setlight, nullptr, DispatchFlow::End},
    {"setobjalpha", setobjalpha, nullptr, DispatchFlow::End},
    {"setobjlight", setobjlight, nullptr, DispatchFlow::End},
    {"setcharalpha", setcharalpha, nullptr, DispatchFlow::End},
    {"setcharlight", setcharlight, nullptr, DispatchFlow::End},
    {"return", return_, nullptr, DispatchFlow::End},
    {"coinreturn", coinreturn, nullptr, DispatchFlow::End},
    {"popupcoin", popupcoin, nullptr, DispatchFlow::End},
    {"coinsub", coinsub, nullptr, DispatchFlow::End},
    {"subroom", subroom, nullptr, DispatchFlow::End},
    {"unloadsub", unloadsub, nullptr, DispatchFlow::End},
    {"realcoinreturn", realcoinreturn, nullptr, DispatchFlow::End},
    {"realreturn", realreturn, nullptr, DispatchFlow::End},
    {"setwalkmap", setwalkmap, nullptr, DispatchFlow::End},
    {"set_rect_walkmap", set_rect_walkmap, nullptr, DispatchFlow::End},
    {"showinv", showinv, nullptr, DispatchFlow::End},
    {"setitem", setitem, nullptr, DispatchFlow::End},
    {"pickup", pickup, nullptr, DispatchFlow::End},
    {"instmouse", instmouse, nullptr, DispatchFlow::End},
    {"instobj", instobj, nullptr, DispatchFlow::End},
    {"setfont", setfont, nullptr, DispatchFlow::End},
    {"showinfo", showinfo, nullptr, DispatchFlow::End},
    {"infotextcolor", infotextcolor, nullptr, DispatchFlow::End},
    {"offtextcolor", offtextcolor, nullptr, DispatchFlow::End},
    {"runspeed", runspeed, nullptr, DispatchFlow::End},
    {"setfocus", setfocus, nullptr, DispatchFlow::End},
    {"fadespeed", fadespeed, nullptr, DispatchFlow::End},
    {"musicvolume", musicvolume, nullptr, DispatchFlow::End},
    {"soundvolume", soundvolume, nullptr, DispatchFlow::End},
    {"speechvolume", speechvolume, nullptr, DispatchFlow::Continue},
    {"setscreenchange", setscreenchange, nullptr, DispatchFlow::End},
    {"break", break_, nullptr, DispatchFlow::End},
    {"setbool", setbool, nullptr, DispatchFlow::End},
    {"setobj", setobj, notObjLightAlpha, DispatchFlow::End},
    {"setchar", setchar, notCharLightAlpha, DispatchFlow::End},
    {"turnitoff", turnitoff, nullptr, DispatchFlow::End},
    {"walkto", walkto, nullptr, DispatchFlow::End},
    {"runto", runto, nullptr, DispatchFlow::End},
    {"stepto", stepto, nullptr, DispatchFlow::End},
    {"follow", follow, nullptr, DispatchFlow::End},
    {"lookto", lookto, nullptr, DispatchFlow::End},
    {"beamto", beamto, nullptr, DispatchFlow::End},
    {"command", command, nullptr, DispatchFlow::End},
    {"entertext", entertext, nullptr, DispatchFlow::End},
    {"simclick", simclick, nullptr, DispatchFlow::End},
    {"charsimclick", charsimclick, nullptr, DispatchFlow::End},
    {"itemsimclick", itemsimclick, nullptr, DispatchFlow::End},
    {"textout", textout, nullptr, DispatchFlow::End},
    {"textalign", textalign, nullptr, DispatchFlow::End},
    {"bindtext", bindtext, nullptr, DispatchFlow::End},
    {"texthide", texthide, nullptr, DispatchFlow::End},
    {"hidealltext", hidealltext, nullptr, DispatchFlow::End},
    {"showalltext", showalltext, nullptr, DispatchFlow::End},
    {"setparticles", setparticles, nullptr, DispatchFlow::End},
    {"particleview", particleview, nullptr, DispatchFlow::End},
    {"startparticles", startparticles, nullptr, DispatchFlow::End},
    {"stopparticles", stopparticles, nullptr, DispatchFlow::End},
    {"playanimation", playanimation, nullptr, DispatchFlow::End},
    {"stopanimation", stopanimation, nullptr, DispatchFlow::End},
    {"playavi", playavi, nullptr, DispatchFlow::End},
    {"playvideo", playvideo, nullptr, DispatchFlow::End},
    {"stopavi", stopavi, nullptr, DispatchFlow::End},
    {"stopvideo", stopvideo, nullptr, DispatchFlow::End},
    {"inv_up", inv_up, nullptr, DispatchFlow::End},
    {"inv_down", inv_down, nullptr, DispatchFlow::End},
    {"additem", additem, nullptr, DispatchFlow::End},
    {"delitem", delitem, nullptr, DispatchFlow::End},
    {"enablefxshape", enablefxshape, nullptr, DispatchFlow::End},
    {"setwalksound", setwalksound, nullptr, DispatchFlow::End},
    {"offspeech", offspeech, nullptr, DispatchFlow::End},
    {"speech", speech, nullptr, DispatchFlow::End},
    {"loopstop", loopstop, nullptr, DispatchFlow::End},
    {"loopsound", loopsound, nullptr, DispatchFlow::End},
    {"stopsound", stopsound, nullptr, DispatchFlow::End},
    {"playsound", playsound, nullptr, DispatchFlow::End},
    {"playmusic", playmusic, nullptr, DispatchFlow::End},
    {"stopmusic", stopmusic, nullptr, DispatchFlow::End},
    {"loadchar", loadchar, nullptr, DispatchFlow::End},
    {"extractsound", extractsound, nullptr, DispatchFlow::End},
    {"popupmenu", popupmenu, nullptr, DispatchFlow::End},
    {"autotaskbar", autotaskbar, nullptr, DispatchFlow::End},
    {"popuptaskbar", popuptaskbar, nullptr, DispatchFlow::End},
    {"setdsp", setdsp, nullptr, DispatchFlow::End},
    {"unloadroom", unloadroom, nullptr, DispatchFlow::End},
    {"loadroom", loadroom, nullptr, DispatchFlow::End},
};

}  // namespace

// The span points straight at the static array, so it stays valid for the whole run and the caller
// owns nothing. Its order is the order of testing and has to be kept by whoever walks it.
std::span<const CommandRow> commandTable() {
    return kRows;
}

// Narrows the search to the rows that can match at all. The names in the table are lower case, so
// `first` must come from the lower-cased text: 'w' gives wait and walkto, while 'W' gives an empty
// span. The result holds pointers to the rows of kRows, not copies, and guards are not applied
// here, so the caller still has to check them.
std::span<const CommandRow* const> rowsStartingWith(char first) {
    using Bucket = std::vector<const CommandRow*>;
    // Built on the first call and only read afterwards; the language makes this initialisation
    // happen once even when several threads arrive together. As the buckets never change again,
    // the spans returned below stay valid.
    static const std::array<Bucket, 256> kByFirst = [] {
        std::array<Bucket, 256> buckets;
        // Going through kRows from front to back keeps table order inside each bucket: 'g' holds
        // group, gotolevel and givelink in that sequence. Each name must have at least one
        // character, since front() on an empty name is undefined.
        for (const CommandRow& row : kRows)
            buckets[static_cast<unsigned char>(row.name.front())].push_back(&row);
        return buckets;
    }();
    // The cast matters where char is signed: byte 0xE4 would be -28 and index outside the array,
    // but becomes 228. With 256 buckets every byte value has a place, and one that starts no
    // command yields an empty span.
    return kByFirst[static_cast<unsigned char>(first)];
}

}  // namespace qm

#include "script/commands/interface.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void textspeed(Engine&, const Command&) {}
void textenabled(Engine&, const Command&) {}
void enablemenu(Engine&, const Command&) {}
void enablemouse(Engine&, const Command&) {}
void rightclickstyle(Engine&, const Command&) {}
void offalign(Engine&, const Command&) {}
void showmouse(Engine&, const Command&) {}
void movetext(Engine&, const Command&) {}
void taskbar(Engine&, const Command&) {}
void instmouse(Engine&, const Command&) {}
void setfont(Engine&, const Command&) {}
void showinfo(Engine&, const Command&) {}
void infotextcolor(Engine&, const Command&) {}
void offtextcolor(Engine&, const Command&) {}
void setfocus(Engine&, const Command&) {}
void entertext(Engine&, const Command&) {}
void textout(Engine&, const Command&) {}
void textalign(Engine&, const Command&) {}
void bindtext(Engine&, const Command&) {}
void texthide(Engine&, const Command&) {}
void hidealltext(Engine&, const Command&) {}
void showalltext(Engine&, const Command&) {}
void popupmenu(Engine&, const Command&) {}
void autotaskbar(Engine&, const Command&) {}
void popuptaskbar(Engine&, const Command&) {}

}  // namespace qm::commands

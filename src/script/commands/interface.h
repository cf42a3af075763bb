/*
 * Declares script command handlers that share one signature: each takes the engine by mutable
 * reference and the command by const reference, and returns nothing. A handler therefore has no
 * return value to report a result or a failure with; what it achieves has to show in state reached
 * through the engine. The matching signatures let one function pointer type hold any of them. Both
 * parameter types come in through script/command.h, the only header included here.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Text and interface commands.
void textspeed(Engine& engine, const Command& command);
void textenabled(Engine& engine, const Command& command);
void enablemenu(Engine& engine, const Command& command);
void enablemouse(Engine& engine, const Command& command);
void rightclickstyle(Engine& engine, const Command& command);
void offalign(Engine& engine, const Command& command);
void showmouse(Engine& engine, const Command& command);
void movetext(Engine& engine, const Command& command);
void taskbar(Engine& engine, const Command& command);
void instmouse(Engine& engine, const Command& command);
void setfont(Engine& engine, const Command& command);
void showinfo(Engine& engine, const Command& command);
void infotextcolor(Engine& engine, const Command& command);
void offtextcolor(Engine& engine, const Command& command);
void setfocus(Engine& engine, const Command& command);
void entertext(Engine& engine, const Command& command);
void textout(Engine& engine, const Command& command);
void textalign(Engine& engine, const Command& command);
void bindtext(Engine& engine, const Command& command);
void texthide(Engine& engine, const Command& command);
void hidealltext(Engine& engine, const Command& command);
void showalltext(Engine& engine, const Command& command);
void popupmenu(Engine& engine, const Command& command);
void autotaskbar(Engine& engine, const Command& command);
void popuptaskbar(Engine& engine, const Command& command);

}  // namespace qm::commands

#pragma once

#include <string>

namespace qm {

struct Drawing;
struct Engine;
struct RenderState;

// The developer overlays of the interface pass, in this order: the information line (developer
// mode), the game-information pages (while shown; the drawing records in the render state
// whether entries remain beyond the page), the console panel (while open) and the frame-rate
// graph (while switched on). Also counts the frames drawn for the information line's rate.
void drawDeveloperOverlays(const Engine& engine, const Drawing& out);

// The information line: what the mouse is over, the game speed when it is above 1, the pause
// and the frame rate.
std::string developerInfoLine(const Engine& engine, int frameRate);

// Entries of one game-information page: (GameHeight - 65) div 15.
int infoPageEntries(int gameHeight);

}  // namespace qm

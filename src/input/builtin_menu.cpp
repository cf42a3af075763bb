/*
 * Runs the built-in menu as a small state machine in engine.menu. Opening it pauses the audio and
 * reads the slot names; pointer moves then set the item or, while a question is up, the answer,
 * and a click acts on what the last hover left there. Keys answer the question or edit the
 * selected slot's name. Load, save, new and quit write the names back before they go on.
 */
#include "input/builtin_menu.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/close_request.h"
#include "game/engine.h"
#include "game/load_game.h"
#include "render/measure_text.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "script/commands/game.h"
#include "util/text_file.h"

namespace qm {

namespace {

std::filesystem::path slotList(const Engine& engine) {
    return engine.folders.user / "saves" / "saves.ini";
}

void readSlotNames(Engine& engine) {
    const std::optional<std::vector<std::string>> lines =
        readTextLines(slotList(engine), engine.codepage);
    // A missing file or a short one leaves the remaining names empty, so old names do not linger.
    for (int i = 0; i < BuiltinMenu::kSlots; ++i)
        engine.menu.slotNames[i] = lines && i < static_cast<int>(lines->size()) ? (*lines)[i] : "";
}

void writeSlotNames(Engine& engine) {
    const std::vector<std::string> lines(engine.menu.slotNames.begin(),
                                         engine.menu.slotNames.end());
    if (!writeTextLines(slotList(engine), lines, engine.codepage))
        engine.console.add("Cannot write " + slotList(engine).string());
}

bool slotSaved(const Engine& engine, int slot) {
    std::error_code ec;
    // With the error code a failed check gives false instead of an exception.
    return std::filesystem::is_regular_file(slotFile(engine.folders, slot), ec);
}

// The height of a menu line: font 1's cell height, as the menu is drawn in font 1.
int lineHeight(const Engine& engine) {
    return engine.world.fonts.get(1).patheight;
}

void answer(Engine& engine, bool yes) {
    BuiltinMenu& menu = engine.menu;
    menu.confirm = false;
    menu.answer.clear();
    // No just closes the question; the menu stays open.
    if (!yes) return;
    if (menu.confirmed == "quit") {
        writeSlotNames(engine);
        requestClose(engine);
    } else if (menu.confirmed == "new") {
        // The menu closes first, which lets the audio run again, and the names are stored before
        // the game restarts.
        closeBuiltinMenu(engine);
        writeSlotNames(engine);
        commands::restartGame(engine);
    }
}

}  // namespace

void openBuiltinMenu(Engine& engine) {
    BuiltinMenu& menu = engine.menu;
    if (!menu.openedBefore) {
        const TickTiming& t = engine.timing;
        const int32_t rate = t.frameRateSamples[static_cast<size_t>(t.sampleColumn)];
        // Judged on the first opening only. A rate of 1 to 49 counts as low; 0 does not.
        menu.lowFrameRate = rate > 0 && rate < 50;
        menu.openedBefore = true;
    }
    readSlotNames(engine);
    menu.confirm = false;
    menu.item.clear();
    engine.tick.MenuOpen = true;
    engine.audio->setPaused(true);
}

void closeBuiltinMenu(Engine& engine) {
    engine.tick.MenuOpen = false;
    engine.menu.confirm = false;
    engine.audio->setPaused(false);
}

void menuHover(Engine& engine, int x, int y) {
    BuiltinMenu& menu = engine.menu;
    const int h = lineHeight(engine);
    if (menu.confirm) {
        const int w = engine.world.globals.GameWidth;
        const int mid = engine.world.globals.GameHeight / 2;
        const int wq = MeasureText(engine.world, "Really?", 1);
        const bool row = mid <= y && y <= mid + h + 3;
        menu.answer.clear();
        // With a width of 640 and a question 60 wide, yes spans x 280 to 320 and no 320 to 360;
        // the shared 320 goes to yes, tested first.
        if (row && w / 2 - wq / 2 - 10 <= x && x <= w / 2)
            menu.answer = "yes";
        else if (row && w / 2 <= x && x <= w / 2 + wq / 2 + 10)
            menu.answer = "no";
        return;
    }
    const PopupMenuBox& box = engine.popupMenuBox;
    const int l = box.rect.left, r = box.rect.right, t = box.rect.top, b = box.rect.bottom;
    const int buttonWidth = box.w1, slotWidth = box.w2, margin = box.u;
    auto button = [&](int row) {
        // Rows count in line heights from the top: with t = 100 and h = 20, row 1 takes y from 121
        // to 149.
        return t + row * h < y && y < t + (row + 1) * h + 10 && r - buttonWidth - margin < x &&
               x < r - margin / 2;
    };
    menu.item.clear();
    if (t < y && y < t + 10 * h + 10 && l < x && x < l + slotWidth + margin) {
        // Slot rows are one pixel higher than a line: with h = 20, 42 pixels below the top gives
        // 42 / 21 + 1 = slot 3.
        const int slot = std::min((y - t) / (h + 1) + 1, BuiltinMenu::kSlots);
        menu.item = "slot" + std::to_string(slot);
    } else if (button(1)) {
        menu.item = "load";
    } else if (button(3)) {
        menu.item = "save";
    } else if (button(6)) {
        menu.item = "new";
    } else if (button(8)) {
        menu.item = "quit";
    } else if (b - 3 * h - 3 < y && y < b - 2 * h - 3 && l < x && x < r) {
        menu.item = "textspeed";
    } else if (engine.world.settings.textToggleInMenu && b - 2 * h + 2 < y && y < b - h + 2 &&
               l < x && x < r) {
        menu.item = "textonoff";
    }
}

void menuClick(Engine& engine) {
    BuiltinMenu& menu = engine.menu;
    if (menu.confirm) {
        if (menu.answer == "yes" || menu.answer == "no") answer(engine, menu.answer == "yes");
        return;
    }
    const std::string item = menu.item;
    if (item == "quit" || item == "new") {
        menu.confirm = true;
        menu.confirmed = item;
        menu.answer.clear();
    } else if (item == "load") {
        closeBuiltinMenu(engine);
        writeSlotNames(engine);
        // For a slot without a save file the click just closes the menu.
        if (slotSaved(engine, menu.selectedSlot))
            loadThroughRestartPoint(engine, menu.selectedSlot);
    } else if (item == "save") {
        closeBuiltinMenu(engine);
        writeSlotNames(engine);
        savegame(engine, menu.selectedSlot);
    } else if (item == "textonoff") {
        engine.ui.TextEnabled = !engine.ui.TextEnabled;
    } else if (item == "textspeed") {
        int32_t& speed = engine.ui.TextSpeed;
        // Any value other than 4 or 3 leads to 4.
        speed = speed == 4 ? 3 : speed == 3 ? 2 : 4;  // slow, normal, fast, slow
    } else if (item.starts_with("slot")) {
        // menuHover builds these names, so digits follow the prefix: "slot3" selects 3.
        menu.selectedSlot = std::stoi(item.substr(4));
    }
}

// Returns whether the menu took the key. An open menu takes each one, even if it has no effect, so
// it does not reach the game.
bool menuKeyPress(Engine& engine, char c) {
    BuiltinMenu& menu = engine.menu;
    if (!engine.tick.MenuOpen) return false;
    if (menu.confirm) {
        if (c == 'n' || c == 'N' || c == 27) answer(engine, false);
        if (c == 'y' || c == 'Y' || c == 'z' || c == 'Z') answer(engine, true);
        return true;
    }
    // Slots count from 1 and the array from 0, so selectedSlot must be at least 1.
    std::string& name = menu.slotNames[static_cast<size_t>(menu.selectedSlot - 1)];
    const bool allowed =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
    if (c == 8 && !name.empty()) name.pop_back();
    if (allowed && name.size() < BuiltinMenu::kNameLength) name += c;
    return true;
}

}  // namespace qm

#include "game/hover.h"

#include <algorithm>
#include <vector>

#include "chars/character_basics.h"
#include "game/engine.h"
#include "game/interface_layout.h"
#include "game/item_grid.h"
#include "game/room_change.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kDepthRows = 96;

// Objects take part when they have a name, a visible state and a script.
bool objectTakesPart(const Rroomobj& o) {
    return !o.instance.empty() && o.zustand > 0 && !o.skript.empty();
}

// Strictly inside the object's definition rectangle, drawn with its top-left at its position
// plus (originX, originY).
bool objectHit(const World& world, const Rroomobj& o, double originX, double originY, double x,
               double y) {
    const Robj* def = world.objs.stored(objectDefIndex(world, o));
    if (!def) return false;
    const double x0 = o.position.x + originX;
    const double y0 = o.position.y + originY;
    return x0 < x && x < x0 + def->width && y0 < y && y < y0 + def->height;
}

// Strictly inside the character's current animation frame, with its zoom; a character facing
// left without left-facing animations is drawn mirrored about its middle, and so is its frame.
bool characterHit(const World& world, const Rroomchar& c, double x, double y) {
    const Rcharacter& look = costumeOf(world, c);
    const int anim = std::clamp(c.aktion, 1, kLookAnimations);
    const double zoom = c.zoom;
    const double width = look.width[anim];
    double middleX = look.middle[anim].x;
    if (!look.useleft && c.startdirection == 4) middleX = width - middleX;
    const double left = c.position.x - c.walkpixel.x - middleX * zoom;
    const double top = c.position.y - c.walkpixel.y - look.middle[anim].y * zoom;
    return left < x && x < left + width * zoom && top < y && y < top + look.height[anim] * zoom;
}

class HoverSearch {
  public:
    HoverSearch(const Engine& engine, int x, int y)
        : engine_(engine), world_(engine.world), x_(x), y_(y) {}

    ElementRef run() {
        const bool subroom = openSubroomIndex(engine_) >= 1;
        const bool coin = openCoinRoomIndex(engine_) >= 1;
        const bool textScene = world_.textmode.intextscene;
        const bool onTaskbar = overTaskbar(engine_, y_);
        if (!onTaskbar && !subroom && !coin && !textScene) currentRoom();
        if (engine_.tick.ScreenState != ScreenState::leer && !engine_.script.cutmode.incutscene &&
            !textScene) {
            const int taskbar = taskbarRoomIndex(engine_);
            if (taskbar >= 1) {
                roomObjects(ElementKind::bed, taskbar, 0, taskbarTop(engine_), true);
                itemGrid(ItemGridRoom::Taskbar);
            }
        }
        if (subroom) {
            roomObjects(ElementKind::sub, openSubroomIndex(engine_), 0, 0, true);
            itemGrid(ItemGridRoom::Subroom);
        }
        if (coin) {
            const TPoint at = engine_.interaction.CoinPos;
            roomObjects(ElementKind::coi, openCoinRoomIndex(engine_), at.x, at.y, false);
            itemGrid(ItemGridRoom::Coin);
        }
        if (hit_.empty() && !onTaskbar && !subroom && !coin && !textScene)
            hit_ = {ElementKind::walk};
        return hit_;
    }

  private:
    // Objects of view style 0, then by depth row the objects of view style 1 on that row and the
    // characters standing on it, then view style 2; the screen is mirrored as it is drawn. Then
    // the any-room's objects, which are drawn over the scene unmirrored.
    void currentRoom() {
        const int index = world_.globals.currentRoom;
        const Rroom* room = world_.rooms.stored(index);
        if (room) {
            int x = x_, y = y_;
            if (engine_.effects.flip) y = world_.globals.GameHeight - y;
            if (engine_.effects.mirror) x = world_.globals.GameWidth - x;
            const double originX = room->wx - room->position.x;
            const double originY = -room->position.y;
            auto objects = [&](int viewstyle, int row) {
                // Every tick while the pointer rests: an index loop, tighter than records().
                for (int i = 1; i <= room->objekt.extent(); ++i) {
                    const Rroomobj* o = room->objekt.stored(i);
                    if (!o || o->viewstyle != viewstyle || !objectTakesPart(*o)) continue;
                    if (viewstyle == 1 && o->viewpoint != row) continue;
                    if (objectHit(world_, *o, originX, originY, x, y)) hit_ = {ElementKind::obj, i};
                }
            };
            objects(0, 0);
            const std::vector<std::pair<int, int>> standing = charactersByRow(*room);
            std::size_t next = 0;
            for (int row = 1; row <= kDepthRows; ++row) {
                objects(1, row);
                for (; next < standing.size() && standing[next].first == row; ++next) {
                    const int slot = standing[next].second;
                    if (characterHit(world_, world_.chars.get(slot), x - originX, y - originY))
                        hit_ = {ElementKind::chr, slot};
                }
            }
            objects(2, 0);
        }
        const int any = world_.globals.AnyRoomIndex;
        if (world_.rooms.stored(any)) roomObjects(ElementKind::any, any, 0, 0, true);
    }

    // (depth row, slot) of the characters in the current room other than the focus character,
    // by row and then by slot.
    std::vector<std::pair<int, int>> charactersByRow(const Rroom& room) const {
        std::vector<std::pair<int, int>> rows;
        const int focus = activeCharacterSlot(world_, world_.globals.focusCharacter);
        const double unit = world_.gridUnit();
        const int last = std::min(kMaxActiveCharacters, world_.chars.extent());
        for (int i = 1; i <= last; ++i) {
            const Rroomchar* c = world_.chars.stored(i);
            if (!c || c->instance.empty() || i == focus || c->iswhere != room.name) continue;
            const int row = std::max<int>(
                1, static_cast<int>(roundHalfEven((c->position.y - c->walkpixel.y) / unit)));
            rows.emplace_back(row, i);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The objects of an interface room whose top-left corner is drawn at (left, top); the room's
    // view moves them, and its centring offset when `centred`.
    void roomObjects(ElementKind kind, int index, int left, int top, bool centred) {
        const Rroom& room = world_.rooms.get(index);
        const double originX = left - room.position.x + (centred ? room.wx : 0);
        const double originY = top - room.position.y;
        for (const auto& [i, o] : room.objekt.records()) {
            if (objectTakesPart(o) && objectHit(world_, o, originX, originY, x_, y_))
                hit_ = {kind, i};
        }
    }

    void itemGrid(ItemGridRoom which) {
        const std::vector<ItemGridCell> cells = itemGridCells(engine_, which);
        if (const ItemGridCell* cell = itemGridCellAt(cells, x_, y_))
            hit_ = {ElementKind::ite, cell->itemNumber};
    }

    const Engine& engine_;
    const World& world_;
    int x_, y_;
    ElementRef hit_;
};

}  // namespace

ElementRooms shownRooms(const Engine& engine) {
    return {engine.world.globals.currentRoom, openSubroomIndex(engine), openCoinRoomIndex(engine)};
}

const TStringList* elementScript(const Engine& engine, const ElementRef& e,
                                 const ElementRooms& rooms) {
    const World& world = engine.world;
    if (e.number < 1) return nullptr;
    auto objectScript = [&](int room) -> const TStringList* {
        const Rroom* r = world.rooms.stored(room);
        const Rroomobj* o = r ? r->objekt.stored(e.number) : nullptr;
        return o ? &o->skript : nullptr;
    };
    switch (e.kind) {
        case ElementKind::obj:
            return objectScript(rooms.current);
        case ElementKind::sub:
            return objectScript(rooms.subroom);
        case ElementKind::coi:
            return objectScript(rooms.coin);
        case ElementKind::any:
            return objectScript(world.globals.AnyRoomIndex);
        case ElementKind::bed:
            return objectScript(taskbarRoomIndex(engine));
        case ElementKind::chr: {
            const Rroomchar* c = world.chars.stored(e.number);
            return c ? &c->charskript : nullptr;
        }
        case ElementKind::ite: {
            const RItem* item = world.items.stored(e.number);
            return item ? &item->skript : nullptr;
        }
        default:
            return nullptr;
    }
}

bool isActionElement(const ElementRef& e) {
    if (e.number < 1) return false;
    switch (e.kind) {
        case ElementKind::obj:
        case ElementKind::chr:
        case ElementKind::ite:
        case ElementKind::bed:
        case ElementKind::sub:
            return true;
        default:
            return false;
    }
}

ElementRef hoverElementAt(const Engine& engine, int x, int y) {
    return HoverSearch(engine, x, y).run();
}

}  // namespace qm

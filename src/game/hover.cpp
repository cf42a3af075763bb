#include "game/hover.h"

#include <algorithm>
#include <optional>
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

// An element's rectangle in its own frame; a screen point is inside when strictly between its
// edges. The screen point reaches that frame through `Frame`.
struct Area {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// How a screen point maps into an element's frame: mirrored and flipped as the screen is drawn
// (the current room), then moved by (-shiftX, -shiftY).
struct Frame {
    bool mirror = false;
    bool flip = false;
    double shiftX = 0;
    double shiftY = 0;
};

// The object's definition rectangle, drawn with its top-left at its position plus (originX,
// originY); none when the definition does not exist.
std::optional<Area> objectArea(const World& world, const Rroomobj& o, double originX,
                               double originY) {
    const Robj* def = world.objs.stored(objectDefIndex(world, o));
    if (!def) return std::nullopt;
    const double x0 = o.position.x + originX;
    const double y0 = o.position.y + originY;
    return Area{x0, y0, x0 + def->width, y0 + def->height};
}

// The character's current animation frame, with its zoom, in room pixels; a character facing
// left without left-facing animations is drawn mirrored about its middle, and so is its frame.
Area characterArea(const World& world, const Rroomchar& c) {
    const Rcharacter& look = costumeOf(world, c);
    const int anim = std::clamp(c.aktion, 1, kLookAnimations);
    const double zoom = c.zoom;
    const double width = look.width[anim];
    double middleX = look.middle[anim].x;
    if (!look.useleft && c.startdirection == 4) middleX = width - middleX;
    const double left = c.position.x - c.walkpixel.x - middleX * zoom;
    const double top = c.position.y - c.walkpixel.y - look.middle[anim].y * zoom;
    return {left, top, left + width * zoom, top + look.height[anim] * zoom};
}

// Walks the elements the mouse can find in the order the hover search tries them, handing each
// to the sink: `area(element, area, frame)` for objects and characters, `cells(cells)` for an
// item grid. `currentRoom` says whether the current room and the any-room take part.
template <class Sink>
class ElementWalk {
  public:
    ElementWalk(const Engine& engine, Sink& sink)
        : engine_(engine), world_(engine.world), sink_(sink) {}

    void run(bool currentRoom) {
        const bool textScene = world_.textmode.intextscene;
        if (currentRoom) currentRoomElements();
        if (engine_.tick.ScreenState != ScreenState::leer && !engine_.script.cutmode.incutscene &&
            !textScene) {
            const int taskbar = taskbarRoomIndex(engine_);
            if (taskbar >= 1) {
                roomObjects(ElementKind::bed, taskbar, 0, taskbarTop(engine_), true);
                sink_.cells(itemGridCells(engine_, ItemGridRoom::Taskbar));
            }
        }
        if (const int subroom = openSubroomIndex(engine_); subroom >= 1) {
            roomObjects(ElementKind::sub, subroom, 0, 0, true);
            sink_.cells(itemGridCells(engine_, ItemGridRoom::Subroom));
        }
        if (const int coin = openCoinRoomIndex(engine_); coin >= 1) {
            const TPoint at = engine_.interaction.CoinPos;
            roomObjects(ElementKind::coi, coin, at.x, at.y, false);
            sink_.cells(itemGridCells(engine_, ItemGridRoom::Coin));
        }
    }

  private:
    // Objects of view style 0, then by depth row the objects of view style 1 on that row and the
    // characters standing on it, then view style 2; the screen is mirrored as it is drawn. Then
    // the any-room's objects, which are drawn over the scene unmirrored.
    void currentRoomElements() {
        const int index = world_.globals.currentRoom;
        const Rroom* room = world_.rooms.stored(index);
        if (room) {
            const double originX = room->wx - room->position.x;
            const double originY = -room->position.y;
            const Frame drawn{engine_.effects.mirror, engine_.effects.flip, 0, 0};
            auto objects = [&](int viewstyle, int row) {
                // Every tick while the pointer rests: an index loop, tighter than records().
                for (int i = 1; i <= room->objekt.extent(); ++i) {
                    const Rroomobj* o = room->objekt.stored(i);
                    if (!o || o->viewstyle != viewstyle || !objectTakesPart(*o)) continue;
                    if (viewstyle == 1 && o->viewpoint != row) continue;
                    if (auto area = objectArea(world_, *o, originX, originY))
                        sink_.area({ElementKind::obj, i}, *area, drawn);
                }
            };
            objects(0, 0);
            const std::vector<std::pair<int, int>> standing = charactersByRow(*room);
            const Frame inRoom{drawn.mirror, drawn.flip, originX, originY};
            std::size_t next = 0;
            for (int row = 1; row <= kDepthRows; ++row) {
                objects(1, row);
                for (; next < standing.size() && standing[next].first == row; ++next) {
                    const int slot = standing[next].second;
                    sink_.area({ElementKind::chr, slot},
                               characterArea(world_, world_.chars.get(slot)), inRoom);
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
            if (!objectTakesPart(o)) continue;
            if (auto area = objectArea(world_, o, originX, originY))
                sink_.area({kind, i}, *area, Frame{});
        }
    }

    const Engine& engine_;
    const World& world_;
    Sink& sink_;
};

// Finds the last element strictly around a screen point.
class HitSink {
  public:
    HitSink(const Engine& engine, int x, int y) : world_(engine.world), x_(x), y_(y) {}

    void area(const ElementRef& element, const Area& a, const Frame& frame) {
        int x = x_, y = y_;
        if (frame.flip) y = world_.globals.GameHeight - y;
        if (frame.mirror) x = world_.globals.GameWidth - x;
        const double px = x - frame.shiftX;
        const double py = y - frame.shiftY;
        if (a.left < px && px < a.right && a.top < py && py < a.bottom) hit = element;
    }

    void cells(const std::vector<ItemGridCell>& cells) {
        if (const ItemGridCell* cell = itemGridCellAt(cells, x_, y_))
            hit = {ElementKind::ite, cell->itemNumber};
    }

    ElementRef hit;

  private:
    const World& world_;
    int x_, y_;
};

// Collects the elements' rectangles in screen pixels.
class AreaSink {
  public:
    explicit AreaSink(const Engine& engine) : world_(engine.world) {}

    void area(const ElementRef& element, const Area& a, const Frame& frame) {
        ElementArea shown{element, a.left + frame.shiftX, a.top + frame.shiftY,
                          a.right + frame.shiftX, a.bottom + frame.shiftY};
        if (frame.mirror) {
            const double W = world_.globals.GameWidth;
            shown.left = W - (a.right + frame.shiftX);
            shown.right = W - (a.left + frame.shiftX);
        }
        if (frame.flip) {
            const double H = world_.globals.GameHeight;
            shown.top = H - (a.bottom + frame.shiftY);
            shown.bottom = H - (a.top + frame.shiftY);
        }
        areas.push_back(shown);
    }

    // A cell covers x .. x + w - 1: strictly between x - 1 and x + w.
    void cells(const std::vector<ItemGridCell>& cells) {
        for (const ItemGridCell& c : cells)
            areas.push_back({{ElementKind::ite, c.itemNumber},
                             c.x - 1.0,
                             c.y - 1.0,
                             double(c.x + c.w),
                             double(c.y + c.h)});
    }

    std::vector<ElementArea> areas;

  private:
    const World& world_;
};

// Whether the current room (and the any-room) can be hovered: no subroom, coin or text scene.
bool sceneShown(const Engine& engine) {
    return openSubroomIndex(engine) < 1 && openCoinRoomIndex(engine) < 1 &&
           !engine.world.textmode.intextscene;
}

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
    // The pointer on the taskbar finds nothing of the scene below it.
    const bool scene = sceneShown(engine);
    const bool onTaskbar = overTaskbar(engine, y);
    HitSink sink(engine, x, y);
    ElementWalk<HitSink>(engine, sink).run(scene && !onTaskbar);
    if (sink.hit.empty() && scene && !onTaskbar) return {ElementKind::walk};
    return sink.hit;
}

std::vector<ElementArea> elementAreas(const Engine& engine) {
    AreaSink sink(engine);
    ElementWalk<AreaSink>(engine, sink).run(sceneShown(engine));
    return sink.areas;
}

}  // namespace qm

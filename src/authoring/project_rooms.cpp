// Rooms: their settings, walkmap mask, FX shapes, item map, placed objects and cell scripts.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "authoring/project_parts.h"
#include "authoring/walkmap_mask.h"

namespace qm::authoring {

namespace fs = std::filesystem;

namespace {

// The path of a file named by `key`, relative to the folder of the file that names it.
fs::path besideFile(const Fields& fields, const std::string& relative) {
    // With an absolute `relative`, the / operator of std::filesystem drops the folder and yields
    // that path alone.
    return fields.file().parent_path() / relative;
}

// The script file named by `key`, which must exist.
fs::path scriptNamedBy(Fields& fields, const std::string& key) {
    // requiredPath fails on a missing or empty key, so the test that follows concerns the file
    // itself; a folder of that name is refused too.
    const fs::path path = besideFile(fields, fields.requiredPath(key));
    if (!fs::is_regular_file(path)) fields.fail(key, "no script file " + path.string());
    return path;
}

// Turns a number into text with six significant digits and no trailing zeros: 1.50 gives "1.5" and
// 0.12345678 gives "0.123457".
std::string realText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Starts from the default shape number k, counted from 1, and hands its values on as fallbacks, so
// a numeric or boolean key left out keeps that shape's default.
FxShape readFx(Fields& fields, int k) {
    FxShape fx = defaultFxShape(k);
    fx.active = fields.boolean("active", fx.active);
    fx.useroompos = fields.boolean("use_room_position", fx.useroompos);
    fx.style = static_cast<int>(fields.integer("style", fx.style, 0, 1000));
    fx.roomname = fields.text("room");
    fx.middle = static_cast<int>(fields.integer("middle", fx.middle, -100000, 100000));
    const std::vector<int> mirror = fields.integers("mirror", 2, {fx.mirrorX, fx.mirrorY});
    fx.mirrorX = mirror[0];
    fx.mirrorY = mirror[1];
    fx.strength = static_cast<int>(fields.integer("strength", fx.strength, 0, 100000));
    const std::vector<int> corners =
        fields.integers("corners", 8, std::vector<int>(fx.ecken.begin(), fx.ecken.end()));
    std::copy(corners.begin(), corners.end(), fx.ecken.begin());
    // Must follow the last read: a key that no getter has asked for by now is reported as unknown.
    fields.finish();
    return fx;
}

RoomObjectSpec readPlacedObject(Fields& fields, const std::string& roomName,
                                const std::string& roomCodepage) {
    RoomObjectSpec object;
    object.name = fields.requiredText("name");
    checkName(fields, "name", object.name);
    object.object = fields.requiredReference("object", "object");
    const std::vector<int> position = fields.integers("position", 2, {0, 0});
    object.x = position[0];
    object.y = position[1];
    object.state = static_cast<int>(fields.integer("state", 1, 1, 10));
    object.viewstyle = fields.choice("layer", {"back", "sorted", "front"}, 0);
    object.viewpoint = static_cast<int>(fields.integer("viewpoint", 0, -100000, 100000));
    // Assigned only when the key is present, so that leaving it out keeps the spec's own initial
    // value instead of writing 0.
    if (fields.has("middleplus")) {
        object.middleplus = static_cast<int>(fields.integer("middleplus", 0, -100000, 100000));
    }
    object.sounds = fields.referenceList("sounds", "sound");
    if (fields.has("script")) {
        object.script = readScriptFile(scriptNamedBy(fields, "script"), true, roomCodepage);
    } else {
        // Without the key the file name is derived: object "door" in room "kitchen" looks for
        // "kitchen.door.script" beside the room file. Unlike a script named by key, its existence
        // is not checked here.
        object.script = readScriptFile(besideFile(fields, roomName + "." + object.name + ".script"),
                                       false, roomCodepage);
    }
    fields.finish();
    return object;
}

}  // namespace

// Needs the width, height and codepage of gameDesc to be set already, as readSettings does: they
// supply the default room size, the mask height and the encoding of the scripts.
RoomSpec readRoom(Fields& file, const std::string& name, const GameSpec& gameDesc) {
    RoomSpec room;
    room.name = name;
    room.mainimage = file.reference("background", "image");
    room.paraimage = file.reference("parallax", "image");
    const std::vector<int> size = file.integers("size", 2, {gameDesc.width, gameDesc.height});
    // integers() bounds the values only to +-1000000, so zero and negative sizes have to be
    // refused here.
    if (size[0] < 1 || size[1] < 1) file.fail("size", "expected a width and height of 1 or more");
    room.width = size[0];
    room.height = size[1];
    const std::vector<int> scroll = file.integers("scroll", 2, {0, 0});
    room.scrollX = scroll[0];
    room.scrollY = scroll[1];
    const std::vector<int> depth = file.integers("depth", 2, {0, 0});
    room.deepline1 = depth[0];
    room.deepline2 = depth[1];
    room.zoomfactor = static_cast<int>(file.integer("zoom", room.zoomfactor, 0, 1000));
    const int light = file.colour("light", 0xFFFFFF);
    // colour() packs red into the lowest byte, so this yields red, green, blue: "#FF8000" arrives
    // as 33023 and splits into 255, 128, 0.
    room.light = {light & 0xFF, (light >> 8) & 0xFF, (light >> 16) & 0xFF};

    const bool fine = file.boolean("fine_walkmap", false);
    // Created even when no mask is named, because the cell checks further down take their limits
    // from its columns and rows.
    room.walkmap = Walkmap(fine);
    if (file.has("walkmap")) {
        const fs::path mask = besideFile(file, file.path("walkmap"));
        std::ifstream in(mask, std::ios::binary);
        if (!in) file.fail("walkmap", "cannot read the mask " + mask.string());
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // An empty result means success; otherwise the text says what is wrong with the mask and
        // is reported at the walkmap key.
        const std::string error = readWalkmapMask(bytes, fine, gameDesc.height, room.walkmap);
        if (!error.empty()) file.fail("walkmap", mask.string() + ": " + error);
    }

    std::vector<Fields> fx = file.tables("fx", 3);
    // The array index counts from 0 but shapes are numbered from 1. Shapes without a table keep
    // what RoomSpec gave them.
    for (std::size_t k = 0; k < fx.size(); ++k)
        room.fx[k] = readFx(fx[k], static_cast<int>(k) + 1);

    if (std::optional<Fields> itemmap = file.table("itemmap")) {
        room.hasItemmap = true;
        const std::vector<int> area = itemmap->integers("area", 4, {0, 0, 0, 0});
        std::copy(area.begin(), area.end(), room.itemmap.begin());
        // The has() tests leave the spec's own text in place when a key is missing, so the
        // fallback 1 passed here is not used.
        if (itemmap->has("item_width")) room.itemWidth = realText(itemmap->real("item_width", 1));
        if (itemmap->has("item_height"))
            room.itemHeight = realText(itemmap->real("item_height", 1));
        if (itemmap->has("spacing"))
            room.itemSpacing = std::to_string(itemmap->integer("spacing", 10, 0, 10000));
        itemmap->finish();
    }

    for (Fields& object : file.tables("objects", 200))
        room.objects.push_back(readPlacedObject(object, name, gameDesc.codepage));

    for (Fields& cell : file.tables("cells", 192 * 96)) {
        CellScript script;
        const std::vector<int> at = cell.integers("cell", 2, {0, 0});
        // Cells count from 1. The fallback {0, 0} fails this test on purpose, so a missing "cell"
        // key gets the same message as one out of range.
        if (at[0] < 1 || at[1] < 1 || at[0] > room.walkmap.columns() ||
            at[1] > room.walkmap.rows()) {
            cell.fail("cell", "expected a cell [column, row] within 1.." +
                                  std::to_string(room.walkmap.columns()) + " and 1.." +
                                  std::to_string(room.walkmap.rows()));
        }
        script.x = at[0];
        script.y = at[1];
        script.lines = readScriptFile(scriptNamedBy(cell, "script"), true, gameDesc.codepage);
        cell.finish();
        room.cellScripts.push_back(std::move(script));
    }

    room.sounds = file.referenceList("sounds", "sound");
    file.finish();
    return room;
}

}  // namespace qm::authoring

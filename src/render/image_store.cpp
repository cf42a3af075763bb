/*
 * Keeps loaded pictures in a fixed table of records and finds them again by a text key through a
 * map from key to record indices. A lookup tries the map first; when loading is wanted, it then
 * resolves the file name through the image table, looks in the work folder, and extracts from the
 * archive if the file is not there. Table and map must change together: adding indexes a record as
 * its last step, and unloading takes the index out before it clears the record.
 */
#include "render/image_store.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "data/archive_selection.h"
#include "game/engine.h"
#include "world/media.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string makeKey(std::string_view prefix, std::string_view name) {
    std::string key;
    key.reserve(prefix.size() + 1 + name.size());
    key.append(prefix).append("_").append(name);
    return key;
}

// Index 0 is a valid slot of the vector but holds no image, so it is refused along with -1.
bool validIndex(int index) {
    return index >= 1 && index <= kImageStoreSize;
}

bool isFile(const fs::path& path) {
    // The error code overload keeps a missing or unreadable path from throwing; it counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The image file of an image name, or the empty text when the image table has no such name.
std::string imageFile(const Engine& engine, std::string_view name) {
    std::string file = ImageFileName(engine.world.images, name);
    return file == "-1" ? std::string() : file;
}

fs::path graphicsArchive(const Engine& engine) {
    return engine.folders.data / "gfx.dat";
}

// Extracts the members named in `files` from gfx.dat into the work folder in one pass.
void extractImageFiles(const Engine& engine, Archive& archive, ConsoleLog& console,
                       std::span<const std::string> files) {
    extractSelected(
        archive, graphicsArchive(engine), engine.folders.work, files,
        [](std::string_view member) { return std::string(member); }, console);
}

// The lowest index registered under `key`, or -1.
int indexedRecord(const ImageStore& store, const std::string& key) {
    auto it = store.byKey.find(key);
    // Taking the first entry is safe because a key whose list runs empty is erased from the map.
    return it == store.byKey.end() ? -1 : it->second.front();
}

void indexRecord(ImageStore& store, const std::string& key, int index) {
    std::vector<int>& indices = store.byKey[key];
    // Inserting at the lower bound keeps the list sorted: adding 4 to {2, 7} gives {2, 4, 7}, so
    // the first entry stays the lowest.
    indices.insert(std::lower_bound(indices.begin(), indices.end(), index), index);
}

void unindexRecord(ImageStore& store, const std::string& key, int index) {
    auto it = store.byKey.find(key);
    if (it == store.byKey.end()) return;
    std::erase(it->second, index);
    // An empty list must not stay behind, since indexedRecord reads its first element without a
    // check.
    if (it->second.empty()) store.byKey.erase(it);
}

// Fills the lowest free record, which may be one freed earlier. The key is not tested for an
// existing entry, so a second call with the same key makes a second record; loadImage looks the
// key up beforehand.
int addImage(ImageStore& store, Canvas& canvas, std::string_view key, const fs::path& file) {
    int index = 1;
    while (index <= kImageStoreSize && store.records[index].id != -1)
        ++index;
    if (index > kImageStoreSize) return -1;

    Rimg& record = store.records[index];
    record.name = std::string(key);
    record.id = canvas.loadImage(file, true);
    if (record.id < 0) {
        // The record is reset because a free one is recognised by id -1, while the canvas may
        // report failure with another negative number. Nothing was indexed yet, so the map needs
        // no repair.
        record = Rimg{};
        return -1;
    }
    const ImageSize size = canvas.imageSize(record.id);
    record.width = size.width;
    record.height = size.height;
    indexRecord(store, record.name, index);
    return index;
}

// The work folder as the message shows it, without a trailing separator.
std::string workFolderText(const Engine& engine) {
    std::string text = engine.folders.work.string();
    // The size test keeps a lone "/" from being stripped to nothing.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

}  // namespace

int findImage(const ImageStore& store, std::string_view prefix, std::string_view name) {
    if (name.empty()) return -1;
    return indexedRecord(store, makeKey(prefix, name));
}

ImageLoader imageLoaderOf(Engine& engine) {
    return {engine.images, *engine.canvas, engine.archive, engine.console, *engine.messageBoxes};
}

int loadImage(const Engine& engine, const ImageLoader& loader, std::string_view prefix,
              std::string_view name) {
    if (name.empty()) return -1;
    const std::string key = makeKey(prefix, name);
    // An image already in the store returns here, without touching the disk or the archive.
    if (int index = indexedRecord(loader.store, key); index >= 0) return index;

    const std::string file = imageFile(engine, name);
    if (!file.empty()) {
        const fs::path path = engine.folders.work / file;
        // A file already in the work folder wins over the archive's copy. Once a file is found,
        // the result of addImage is returned as it is, so a picture the canvas cannot load gives
        // -1 without the error box.
        if (isFile(path)) return addImage(loader.store, loader.canvas, key, path);
        extractImageFiles(engine, loader.archive, loader.console, std::span(&file, 1));
        if (isFile(path)) return addImage(loader.store, loader.canvas, key, path);
    }
    loader.errors.showError(engine.game.caption,
                            "Image " + workFolderText(engine) + "\\" + file + " not found.");
    return -1;
}

int LookupImage(Engine& engine, std::string_view prefix, std::string_view name, bool load) {
    return load ? loadImage(engine, imageLoaderOf(engine), prefix, name)
                : findImage(engine.images, prefix, name);
}

int AddImage(Engine& engine, std::string_view key, const fs::path& file) {
    return addImage(engine.images, *engine.canvas, key, file);
}

void UnloadImage(Engine& engine, int index) {
    if (!validIndex(index)) return;
    Rimg& record = engine.images.records[index];
    if (record.id >= 0) engine.canvas->removeImage(record.id);
    // The record's name is the key to take out of the map, so this must come before the reset
    // below. For a free record the name is empty and no canvas image is removed.
    unindexRecord(engine.images, record.name, index);
    record = Rimg{};
}

void preloadImages(Engine& engine, std::string_view prefix, const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        // Images already loaded, names without a file and files already in the work folder need no
        // extraction.
        if (LookupImage(engine, prefix, name, false) != -1) continue;
        std::string file = imageFile(engine, name);
        if (file.empty() || isFile(engine.folders.work / file)) continue;
        // Two names may share one file, which is then asked for once.
        if (std::find(missing.begin(), missing.end(), file) == missing.end()) {
            missing.push_back(std::move(file));
        }
    }
    if (!missing.empty()) extractImageFiles(engine, engine.archive, engine.console, missing);
    // The second pass does the loading, and it also reports the files that the extraction did not
    // produce.
    for (const std::string& name : names)
        LookupImage(engine, prefix, name, true);
}

void unloadImagesWithPrefix(Engine& engine, std::string_view prefix) {
    for (int i = 1; i <= kImageStoreSize; ++i) {
        const Rimg& record = engine.images.records[i];
        // The prefix is compared with the start of the whole key, so "roo" also matches a key such
        // as "room_x"; passing "roo_" would limit it to that one prefix.
        if (record.id != -1 && record.name.starts_with(prefix)) UnloadImage(engine, i);
    }
}

void freeAllImages(Engine& engine) {
    for (Rimg& record : engine.images.records)
        record = Rimg{};
    engine.images.byKey.clear();
}

}  // namespace qm

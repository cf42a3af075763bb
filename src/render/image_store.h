#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class Archive;
class Canvas;
class ConsoleLog;
class MessageBoxes;
struct Engine;

// One image of the store: the canvas image id (-1 = free record), its key (prefix + "_" +
// name) and its summed size.
struct Rimg {
    int32_t id = -1;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
};

inline constexpr int kImageStoreSize = 15100;

// Every picture the engine draws, registered under its key; records 1..15100.
struct ImageStore {
    std::vector<Rimg> records = std::vector<Rimg>(kImageStoreSize + 1);  // [0] unused
    Rimg loading;                                                        // "sys_loading"
    Rimg hole;                                                           // "sys_hole"
    // Key -> the record indices holding it, lowest first (several only when AddImage was
    // called twice with one key). Kept in step with `records` by the functions below, so
    // records must be filled and freed through them.
    std::unordered_map<std::string, std::vector<int>> byKey;
};

// The store index registered under prefix + "_" + name, or -1. Never loads.
int findImage(const ImageStore& store, std::string_view prefix, std::string_view name);

// What loading a picture changes: the store, the canvas that holds the pictures, the archive
// reader that extracts missing files, the log and the error boxes. Drawing gets one so that it
// may load a picture on first use while it only reads the engine.
struct ImageLoader {
    ImageStore& store;
    Canvas& canvas;
    Archive& archive;
    ConsoleLog& console;
    MessageBoxes& errors;
};
ImageLoader imageLoaderOf(Engine& engine);

// findImage, and a missing image resolved through the engine's image table, extracted from
// gfx.dat into the work folder if needed and loaded into the loader's store; a file that
// cannot be found is reported in an error box.
int loadImage(const Engine& engine, const ImageLoader& loader, std::string_view prefix,
              std::string_view name);

// findImage, or with `load` loadImage, on the engine's own store.
int LookupImage(Engine& engine, std::string_view prefix, std::string_view name, bool load);

// Loads `file` into the first free record under `key`: its index, or -1 when the store is full
// or the canvas cannot load the file.
int AddImage(Engine& engine, std::string_view key, const std::filesystem::path& file);

// Removes the record's canvas image and frees the record. Out-of-range or free indices are
// ignored.
void UnloadImage(Engine& engine, int index);

// Loads several images of one prefix: every missing file is extracted from gfx.dat in one
// archive pass before the images are looked up with loading.
void preloadImages(Engine& engine, std::string_view prefix, const std::vector<std::string>& names);

// Unloads every record whose key begins with `prefix` (for example "roo" on a room change).
void unloadImagesWithPrefix(Engine& engine, std::string_view prefix);

// Marks every record free without touching the canvas (the loader's reset at game start).
void freeAllImages(Engine& engine);

}  // namespace qm

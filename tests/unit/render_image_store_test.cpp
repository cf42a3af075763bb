/*
 * Pins the image store: numbered records, counted from 1, that tie a key such as "roo_hall" to a
 * picture on the canvas. LookupImage searches the keys and, when its load flag is set, goes on to
 * find the name in the image table, extract the file from gfx.dat into the work folder unless it
 * is there, load it and fill the lowest free record. Each test gets its own folders and engine,
 * and observes the store through its records, the canvas's log of loads and removals, and the
 * recorded message boxes. Failures return -1, and only some of them show a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "media.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "temp_dir.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A headless canvas that remembers which files it loaded and which ids it removed.
class RecordingCanvas : public HeadlessCanvas {
  public:
    int loadImage(const fs::path& file, bool mipmap) override {
        // Logged before the load is tried, so files that fail to load appear too. Only the file
        // name is kept, as the folder is a temporary one.
        loaded.push_back(file.filename().string());
        // Stays true only while every load so far has asked for mipmaps; it is also true before
        // the first load.
        mipmapped = mipmapped && mipmap;
        return HeadlessCanvas::loadImage(file, mipmap);
    }
    void removeImage(int id) override {
        removed.push_back(id);
        HeadlessCanvas::removeImage(id);
    }
    std::vector<std::string> loaded;
    std::vector<int> removed;
    bool mipmapped = true;
};

// The tests give their pictures different sizes, so a record's width and height tell which file
// was really loaded.
std::string png(int width, int height) {
    return fixture::encodePng({.width = width, .height = height});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the store reads it. Binary mode keeps the PNG bytes from being altered by newline
    // translation.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A game whose image table lists hall, door, cellar, broken and ghost; gfx.dat holds all of
// them but ghost, and broken is no picture.
class RenderImageStore : public testing::Test {
  protected:
    RenderImageStore() {
        engine->folders.exe = dir.path();
        engine->folders.data = dir / "data";
        engine->folders.work = dir / "work";
        engine->game.caption = "Test Game";
        fs::create_directories(engine->folders.data);
        fs::create_directories(engine->folders.work);
        auto canvasPtr = std::make_unique<RecordingCanvas>();
        // The pointer is taken before the move, which leaves canvasPtr empty. The engine owns the
        // canvas from then on.
        canvas = canvasPtr.get();
        engine->canvas = std::move(canvasPtr);
        for (const char* name : {"hall", "door", "cellar", "broken", "ghost"}) {
            engine->world.images.append(name, "png");
        }
        fixture::writeZip(engine->folders.data / "gfx.dat", {{"hall.png", png(40, 30)},
                                                             {"door.png", png(8, 16)},
                                                             {"cellar.png", png(5, 5)},
                                                             {"broken.png", "not a picture"}});
    }

    const Rimg& record(int index) const { return engine->images.records[index]; }
    const std::vector<RecordedMessageBoxes::Shown>& messages() const {
        // The cast holds only while the engine's message boxes are the recording kind; a test that
        // installs another type must not call this.
        return static_cast<RecordedMessageBoxes&>(*engine->messageBoxes).shown;
    }
    bool inWork(const std::string& file) const { return fs::exists(engine->folders.work / file); }

    // Members are built in this order and destroyed in reverse, so dir outlives the engine that
    // works in its folders. canvas is only borrowed from the engine.
    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RecordingCanvas* canvas = nullptr;
};

TEST_F(RenderImageStore, OneImageUnderTwoPrefixesIsTwoRecordsLoadedTwice) {
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    EXPECT_EQ(LookupImage(*engine, "sub", "hall", true), 2);
    EXPECT_EQ(canvas->loaded, (std::vector<std::string>{"hall.png", "hall.png"}));
    EXPECT_TRUE(canvas->mipmapped);
    EXPECT_EQ(record(1).name, "roo_hall");
    EXPECT_EQ(record(2).name, "sub_hall");
    EXPECT_EQ(record(1).width, 40);
    EXPECT_EQ(record(1).height, 30);
    EXPECT_NE(record(1).id, record(2).id);

    // Found again without loading, with or without the load flag.
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    // Without the load flag the call is a pure search of the keys: it either finds a record or
    // returns -1.
    EXPECT_EQ(LookupImage(*engine, "sub", "hall", false), 2);
    EXPECT_EQ(canvas->loaded.size(), 2u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(RenderImageStore, KeysCompareExactlyWhileTheFileResolvesInAnyCase) {
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    EXPECT_EQ(LookupImage(*engine, "roo", "Hall", false), -1);
    EXPECT_EQ(LookupImage(*engine, "roo", "Hall", true), 2);
    EXPECT_EQ(record(2).name, "roo_Hall");
    EXPECT_EQ(canvas->loaded, (std::vector<std::string>{"hall.png", "hall.png"}));
}

TEST_F(RenderImageStore, LoadingExtractsOnlyTheFileAskedFor) {
    EXPECT_EQ(LookupImage(*engine, "ite", "door", false), -1);
    EXPECT_FALSE(inWork("door.png"));
    EXPECT_EQ(LookupImage(*engine, "ite", "door", true), 1);
    EXPECT_TRUE(inWork("door.png"));
    EXPECT_FALSE(inWork("hall.png"));
}

TEST_F(RenderImageStore, AFileInTheWorkFolderIsUsedAsItIs) {
    // The archive's hall is 40 x 30, so a size of 3 x 7 proves that the work folder's file was not
    // overwritten by extraction.
    writeFile(engine->folders.work / "hall.png", png(3, 7));
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    EXPECT_EQ(record(1).width, 3);
    EXPECT_EQ(record(1).height, 7);
}

TEST_F(RenderImageStore, MissingImagesAreReportedWithTheirFile) {
    struct Case {
        const char* name;
        const char* file;  // the file part of the message
    };
    const std::string work = engine->folders.work.string();
    // "nosuch" is not in the image table, so no file name is known and the path in the message
    // ends at the backslash. "ghost" is in the table but not in the archive, so its file can be
    // named.
    for (const Case& c : {Case{"nosuch", ""}, Case{"ghost", "ghost.png"}}) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case keeps the count of one message from including the
        // previous case's.
        engine->messageBoxes = std::make_unique<RecordedMessageBoxes>();
        EXPECT_EQ(LookupImage(*engine, "roo", c.name, true), -1);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].caption, "Test Game");
        EXPECT_EQ(messages()[0].text, "Image " + work + "\\" + c.file + " not found.");
        EXPECT_EQ(record(1).id, -1);
        EXPECT_EQ(record(1).name, "");
    }
}

TEST_F(RenderImageStore, QuietFailuresLeaveTheRecordFree) {
    // An empty name, a file the canvas cannot read, a full store: -1 and no message.
    EXPECT_EQ(LookupImage(*engine, "roo", "", true), -1);
    EXPECT_EQ(LookupImage(*engine, "roo", "broken", true), -1);
    EXPECT_EQ(record(1).id, -1);
    EXPECT_EQ(record(1).name, "");
    // The failed load has left no key behind, so a plain search does not find it either.
    EXPECT_EQ(LookupImage(*engine, "roo", "broken", false), -1);

    // An id other than -1 marks a record as taken. These made-up ids fill the store without
    // loading anything; the last valid index is kImageStoreSize itself.
    for (int i = 1; i <= kImageStoreSize; ++i)
        engine->images.records[i].id = 1000000 + i;
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", true), -1);
    EXPECT_EQ(AddImage(*engine, "roo_door", engine->folders.work / "hall.png"), -1);
    EXPECT_TRUE(messages().empty());

    // The last record, once free, is taken.
    UnloadImage(*engine, kImageStoreSize);
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", true), kImageStoreSize);
}

TEST_F(RenderImageStore, UnloadingFreesTheRecordForTheNextImage) {
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    ASSERT_EQ(LookupImage(*engine, "roo", "door", true), 2);
    ASSERT_EQ(LookupImage(*engine, "roo", "cellar", true), 3);
    // Unloading resets the record's id to -1, so the canvas id has to be saved first for the
    // comparison.
    const int doorId = record(2).id;

    UnloadImage(*engine, 2);
    EXPECT_EQ(canvas->removed, std::vector<int>{doorId});
    EXPECT_EQ(record(2).id, -1);
    EXPECT_EQ(record(2).name, "");
    EXPECT_EQ(LookupImage(*engine, "roo", "door", false), -1);

    // The new picture takes the gap at 2 rather than a record after 3, and cellar keeps its index
    // 3: records are not moved together, so indices already handed out stay valid.
    EXPECT_EQ(LookupImage(*engine, "sub", "cellar", true), 2);
    EXPECT_EQ(LookupImage(*engine, "roo", "cellar", false), 3);
}

TEST_F(RenderImageStore, TheLowestRecordOfAKeyAddedTwiceIsFound) {
    const fs::path hall = engine->folders.work / "hall.png";
    writeFile(hall, png(2, 2));
    // AddImage takes the whole key and a path, needs no entry in the image table and does not look
    // for an existing key. Each unloading then uncovers the next record with the same key.
    ASSERT_EQ(AddImage(*engine, "tex_back", hall), 1);
    ASSERT_EQ(AddImage(*engine, "tex_back", hall), 2);
    EXPECT_EQ(LookupImage(*engine, "tex", "back", false), 1);
    UnloadImage(*engine, 1);
    EXPECT_EQ(LookupImage(*engine, "tex", "back", false), 2);
    UnloadImage(*engine, 2);
    EXPECT_EQ(LookupImage(*engine, "tex", "back", false), -1);
}

TEST_F(RenderImageStore, UnloadingAPrefixKeepsTheOtherGroups) {
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    ASSERT_EQ(LookupImage(*engine, "sub", "hall", true), 2);
    ASSERT_EQ(LookupImage(*engine, "roo", "door", true), 3);
    ASSERT_EQ(LookupImage(*engine, "cha3", "door", true), 4);
    // Saved in record order before the ids are reset, which is also the order in which the canvas
    // is expected to see the removals.
    const std::vector<int> roomIds{record(1).id, record(3).id};

    unloadImagesWithPrefix(*engine, "roo");
    EXPECT_EQ(canvas->removed, roomIds);
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", false), -1);
    EXPECT_EQ(LookupImage(*engine, "roo", "door", false), -1);
    EXPECT_EQ(LookupImage(*engine, "sub", "hall", false), 2);
    EXPECT_EQ(LookupImage(*engine, "cha3", "door", false), 4);
}

TEST_F(RenderImageStore, PreloadExtractsEveryMissingFileInOnePass) {
    // hall is loaded already (its file gone since), door is in the work folder: neither is
    // extracted. cellar, asked for twice, and broken are.
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    // With its file gone, hall would be extracted again if the preload looked at files before
    // checking which keys are loaded.
    fs::remove(engine->folders.work / "hall.png");
    writeFile(engine->folders.work / "door.png", png(9, 9));

    preloadImages(*engine, "roo", {"hall", "cellar", "door", "cellar", "broken", "nosuch", ""});

    // The earlier lookup extracted hall.png, yet it is not listed, so the list covers the latest
    // pass only. Extracting file by file would therefore leave broken.png alone here.
    EXPECT_EQ(engine->archive.fileSpecs(), (std::vector<std::string>{"cellar.png", "broken.png"}));
    EXPECT_FALSE(inWork("hall.png"));
    EXPECT_EQ(LookupImage(*engine, "roo", "cellar", false), 2);
    // Records follow the order of the names: hall has 1, cellar takes 2 and door 3. The repeated
    // cellar adds no record, and the 9 x 9 size shows that door came from the work folder.
    EXPECT_EQ(LookupImage(*engine, "roo", "door", false), 3);
    EXPECT_EQ(record(3).width, 9);
    EXPECT_EQ(LookupImage(*engine, "roo", "broken", false), -1);
    EXPECT_EQ(canvas->loaded,
              (std::vector<std::string>{"hall.png", "cellar.png", "door.png", "broken.png"}));
    // Only the name missing from the image table is reported.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Image " + engine->folders.work.string() + "\\ not found.");
}

TEST_F(RenderImageStore, FreeingAllLeavesTheCanvasAlone) {
    ASSERT_EQ(LookupImage(*engine, "roo", "hall", true), 1);
    ASSERT_EQ(LookupImage(*engine, "ite", "door", true), 2);
    freeAllImages(*engine);
    // Only the records are cleared, unlike UnloadImage, which also removes the picture from the
    // canvas. Door then loads into record 1 instead of its former 2, as every record is free
    // again.
    EXPECT_TRUE(canvas->removed.empty());
    EXPECT_EQ(LookupImage(*engine, "roo", "hall", false), -1);
    EXPECT_EQ(LookupImage(*engine, "ite", "door", true), 1);
}

}  // namespace
}  // namespace qm

// Loads a game with every table at its limit and compares the time with that of
// only decompressing game.dat's members. Peak memory is that of the loading
// process alone (each measurement runs in a fresh child process).
//
//   build/bench_load_game [RUNS] [GAME_ROOT]
//
// With GAME_ROOT the maximal game is written there (or reused when it exists)
// and kept, which saves the generation time when profiling.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/loading/loader.h"
#include "game_fixture.h"

namespace fs = std::filesystem;
using namespace qm;
using BenchClock = std::chrono::steady_clock;

namespace {

// Starts from the minimal fixture and empties the tables it refills, so the counts in the loops
// below are exact. Entries refer to each other by name only, which lets characters name rooms that
// are added later; a changed count or name prefix must still leave each reference with a match.
fixture::GameSpec maximalGame() {
    fixture::GameSpec gameSpec = fixture::minimalGame();
    gameSpec.title = "Maximal";
    gameSpec.items.clear();
    gameSpec.objects.clear();
    gameSpec.looks.clear();
    gameSpec.characters.clear();
    gameSpec.rooms.clear();
    gameSpec.cutscenes.clear();

    const std::vector<std::string> script = {"on (click) {", "  walkto(hero;10;20)",
                                             "  speech(hero;Hello there (* a note *))", "}"};
    for (int i = 1; i <= 1000; ++i) {
        auto item = fixture::makeItem("item" + std::to_string(i), "itemimage");
        item.script = script;
        gameSpec.items.push_back(std::move(item));
    }
    for (int i = 1; i <= 3000; ++i) {
        auto obj = fixture::makeObject("def" + std::to_string(i), "objimage", 40, 60);
        // Four distinct image names per object, shared by all definitions, so the object table
        // grows without adding images.
        for (int f = 0; f < 4; ++f)
            obj.states[0].frames[f].image1 = "objframe" + std::to_string(f);
        gameSpec.objects.push_back(std::move(obj));
    }
    for (int i = 1; i <= 300; ++i)
        gameSpec.looks.push_back(
            fixture::makeLook("look" + std::to_string(i), "lookimage", 40, 80));
    // Character i takes look i and room i, so there must be at least as many looks and rooms as
    // characters.
    for (int i = 1; i <= 300; ++i) {
        fixture::CharacterSpec c;
        c.name = "char" + std::to_string(i);
        c.look = "look" + std::to_string(i);
        c.room = "room" + std::to_string(i);
        c.x = 100;
        c.y = 200;
        c.script = script;
        gameSpec.characters.push_back(std::move(c));
    }
    for (int r = 1; r <= 1000; ++r) {
        auto room = fixture::makeRoom("room" + std::to_string(r), "background");
        room.walkmap = fixture::Walkmap(true);
        room.walkmap.fill(1, 1, 192, 20, true);
        room.script = script;
        // This is the bulk of the game: 1000 rooms with 200 objects give 200,000 entries, each
        // with its own three-line script.
        for (int o = 1; o <= 200; ++o) {
            fixture::RoomObjectSpec obj;
            obj.name = "obj" + std::to_string(o);
            // The remainder plus 1 stays within def1 to def3000. Room 1 uses def202 to def401; in
            // room 14 object 200 gives 3000 % 3000 + 1 = 1, so the numbering wraps there and each
            // definition gets used.
            obj.object = "def" + std::to_string((r * 200 + o) % 3000 + 1);
            obj.x = o;
            obj.y = o;
            obj.script = {"on (click) {", "  setobj(door;2)", "}"};
            room.objects.push_back(std::move(obj));
        }
        gameSpec.rooms.push_back(std::move(room));
    }
    for (int s = 1; s <= 5000; ++s)
        gameSpec.cutscenes.push_back({"script" + std::to_string(s), script, {}});
    return gameSpec;
}

// Runs `work` in a child process; returns what it wrote to the pipe.
std::string inChild(const std::function<std::string()>& work) {
    // The result travels back through a pipe because the child's memory is separate from the
    // parent's.
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string result = work();
        if (write(fds[1], result.data(), result.size()) < 0) _exit(1);
        // _exit skips the flushing of stdio buffers copied from the parent by fork, which could
        // otherwise print the parent's pending output a second time.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop would never see end of file.
    // Reading before waitpid also matters: a child blocked on a full pipe could not exit.
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, n);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return out;
}

// User plus system time of the whole process so far, so callers subtract two readings. For
// example, 1 s and 250000 µs become 1250 ms.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// ru_maxrss is in kilobytes on Linux and is a high-water mark that never falls, so a reading is
// only meaningful for one load per process.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Reads every member of game.dat to its end, keeping nothing.
std::string decompressOnly(const fs::path& gameDat) {
    auto start = BenchClock::now();
    int error = 0;
    zip_t* z = zip_open(gameDat.c_str(), ZIP_RDONLY, &error);
    std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    // An archive that failed to open skips the loop and leaves the total at 0. Within a member,
    // zip_fread ends the inner loop both at the end (0) and on an error (-1).
    for (zip_int64_t i = 0; z && i < zip_get_num_entries(z, 0); ++i) {
        zip_file_t* f = zip_fopen_index(z, i, 0);
        for (zip_int64_t n; f && (n = zip_fread(f, buffer.data(), buffer.size())) > 0;)
            total += n;
        if (f) zip_fclose(f);
    }
    if (z) zip_close(z);
    double ms = std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
    return std::to_string(ms) + " " + std::to_string(total);
}

// Returns the wall time in ms and the peak in MB first, then the CPU time and the phases. main
// parses those two leading numbers, so their order is fixed; a failure starts with a word instead,
// which makes that parse fail.
std::string loadOnce(const fs::path& root, const fs::path& work) {
    Engine engine;
    engine.folders.exe = root;
    engine.folders.data = root / "data";
    engine.folders.work = work;
    engine.world.globals.GameWidth = 640;
    engine.world.globals.GameHeight = 480;
    fs::create_directories(work);
    const double cpuStart = cpuMilliseconds();
    auto start = BenchClock::now();
    // The time at each change of the loading status shows where the time goes.
    std::string phases;
    auto last = start;
    std::string phase = "start";
    // Each call closes the phase that has just ended, under the label saved by the previous call,
    // and then saves the new label. Time before the first call therefore counts as "start".
    auto status = [&] {
        auto now = BenchClock::now();
        phases += " " + phase + "=" +
                  std::to_string(std::chrono::duration<double, std::milli>(now - last).count());
        phase = engine.world.globals.LoadStatusText;
        last = now;
    };
    LoadOutcome outcome = loadGameFiles(engine, status);
    // Closes the last phase, which has no later status change to end it.
    status();
    double ms = std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
    const double cpu = cpuMilliseconds() - cpuStart;
    if (outcome.result != LoadResult::Loaded) return "failed " + outcome.error;
    // The processor time shows the work apart from waiting on a busy machine.
    return std::to_string(ms) + " " + std::to_string(peakMegabytes()) +
           " cpu=" + std::to_string(cpu) + phases;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    bool keep = argc > 2;
    // The process id keeps simultaneous runs in separate directories. Only this temporary
    // directory is deleted by cleanUp; one given by the user stays.
    fs::path root = keep
                        ? fs::path(argv[2])
                        : fs::temp_directory_path() / ("qm-bench-load-" + std::to_string(getpid()));
    auto cleanUp = [&] {
        if (!keep) fs::remove_all(root);
    };

    // An existing game.dat is used as it is, so a change to maximalGame shows up only with a new
    // or emptied directory.
    if (!fs::exists(root / "data" / "game.dat")) {
        // Generating in a child keeps the large GameSpec out of this process, whose memory the
        // later measuring children inherit.
        auto generated = inChild([&] {
            auto start = BenchClock::now();
            fixture::writeGame(maximalGame(), root);
            return std::to_string(std::chrono::duration<double>(BenchClock::now() - start).count());
        });
        std::printf("generated the maximal game in %s s\n", generated.c_str());
    }
    std::printf("game.dat: %.1f MB\n", fs::file_size(root / "data" / "game.dat") / 1e6);

    // The times start far above any real value so that the first run replaces them. The lowest
    // time is kept, as other load on the machine only adds to it, while for memory the highest
    // peak counts.
    double bestDecompress = 1e18, bestLoad = 1e18, peak = 0;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        std::size_t bytes = 0;
        std::sscanf(inChild([&] { return decompressOnly(root / "data" / "game.dat"); }).c_str(),
                    "%lf %zu", &ms, &bytes);
        bestDecompress = std::min(bestDecompress, ms);
        if (i == 0) std::printf("game files: %.1f MB of text\n", bytes / 1e6);

        std::string r = inChild([&] { return loadOnce(root, root / "work"); });
        double loadMs = 0, mb = 0;
        // Anything but two numbers means failure, including the empty string from a child that
        // died before writing.
        if (std::sscanf(r.c_str(), "%lf %lf", &loadMs, &mb) != 2) {
            std::printf("loading failed: %s\n", r.c_str());
            cleanUp();
            return 1;
        }
        bestLoad = std::min(bestLoad, loadMs);
        std::printf("run %d: %s\n", i + 1, r.c_str());
        peak = std::max(peak, mb);
    }
    std::printf("decompress only: %.0f ms\n", bestDecompress);
    std::printf("load:            %.0f ms (%.2f x decompression; target <= 4)\n", bestLoad,
                bestLoad / bestDecompress);
    std::printf("peak memory:     %.0f MB (target < 300)\n", peak);
    cleanUp();
    return 0;
}

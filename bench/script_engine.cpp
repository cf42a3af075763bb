// Speed of the two script operations that run for every event and every tick: finding an
// event block in a long script, and reading commands out of a long, deeply nested block.
//
//   build/bench_script_engine [--benchmark_filter=REGEX]
//
// FindBlock scans a script of thousands of lines whose wanted block comes last. The fetch
// benchmarks read one nested block (plain commands, a false condition skipping a small block,
// then the next level) from the loop1 stream, which skips through its brace index, and from
// the action stream, which counts braces and consumes its entry. "commands" is the number of
// fetches per pass, and items_per_second the fetch rate.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "script/brace_index.h"
#include "script/fetch_command.h"
#include "script/find_block.h"
#include "script/markers.h"

using namespace qm;

namespace {

// `blocks` event blocks of four lines each, then the wanted block.
TStringList manyBlocks(int blocks) {
    TStringList script;
    script.reserve(blocks * 4 + 4);
    for (int i = 1; i <= blocks; ++i) {
        script.push_back("on (event" + std::to_string(i) + ") {");
        script.push_back("  walkto(hero;" + std::to_string(i) + ";20) wait(1)");
        script.push_back("  speech(hero;Line number " + std::to_string(i) + ")");
        script.push_back("}");
    }
    script.push_back("on (wanted) {");
    script.push_back("  setnum(found;1)");
    script.push_back("}");
    return script;
}

void BM_FindBlockLastOfMany(benchmark::State& state) {
    const TStringList script = manyBlocks(static_cast<int>(state.range(0)));
    std::string block;
    for (auto _ : state) {
        block = findEventBlock(script, "wanted");
        benchmark::DoNotOptimize(block);
    }
    if (block.find("setnum(found;1)") == std::string::npos)
        state.SkipWithError("the wanted block was not found");
    state.counters["lines"] = static_cast<double>(script.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_FindBlockLastOfMany)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

constexpr int kDepth = 40;     // nesting levels (four braces each: 160 indexed braces)
constexpr int kPerLevel = 25;  // plain commands per level

// One level: plain commands, a condition that is false and skips its block, the next level.
std::string nestedBlock(int depth) {
    std::string text;
    for (int i = 0; i < kPerLevel; ++i)
        text += " setnum(v" + std::to_string(i) + ";+1)";
    text += " if_bool(flag;true) {";
    for (int i = 0; i < kPerLevel; ++i)
        text += " textout(" + std::to_string(i) + ";skipped)";
    text += " }";
    if (depth > 1) text += " {" + nestedBlock(depth - 1) + " }";
    return text;
}

std::unique_ptr<Engine> engineWithFlag() {
    auto engine = std::make_unique<Engine>();
    engine->world.gamebools[1].name = "flag";
    engine->world.gamebools[1].checked = false;
    return engine;
}

// Fetches until the end marker; the number of fetches.
int readToEnd(Engine& engine, std::string_view stream) {
    int fetched = 0;
    while (!FetchCommand(engine, stream).isEnd())
        ++fetched;
    return fetched;
}

void BM_FetchLoopStreamNested(benchmark::State& state) {
    auto engine = engineWithFlag();
    engine->script.Loop1List = {"setnum(start;1)" + nestedBlock(kDepth)};
    buildBraceIndex(engine->script.Loop1Braces, engine->script.Loop1List);
    int fetched = 0;
    for (auto _ : state) {
        fetched = readToEnd(*engine, "ob2");  // the loop stream rewinds itself at its end
        benchmark::DoNotOptimize(fetched);
    }
    state.counters["commands"] = fetched;
    state.counters["chars"] = static_cast<double>(engine->script.Loop1List[0].size());
    state.SetItemsProcessed(state.iterations() * fetched);
}
BENCHMARK(BM_FetchLoopStreamNested)->Unit(benchmark::kMicrosecond);

void BM_FetchActionStreamNested(benchmark::State& state) {
    auto engine = engineWithFlag();
    const std::string entry = "{ setnum(start;1)" + nestedBlock(kDepth);
    int fetched = 0;
    for (auto _ : state) {
        engine->script.ActionQueue.assign(1, entry);  // consumed by reading; the copy is timed
        fetched = readToEnd(*engine, "obj");
        benchmark::DoNotOptimize(fetched);
    }
    state.counters["commands"] = fetched;
    state.counters["chars"] = static_cast<double>(entry.size());
    state.SetItemsProcessed(state.iterations() * fetched);
}
BENCHMARK(BM_FetchActionStreamNested)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

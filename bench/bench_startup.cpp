// Start-up to an interactive first screen: the game manager's construction (password packs and
// string table) and its nine loading steps (profile, shared pictures, fonts, message boxes, title
// screen, options) through a fresh resource loader over the forged packs, as the intro runs them;
// and the init callback's proof that the files the game cannot run without are whole.
// Each iteration starts from nothing loaded. Runs over the recording render backend, so the figure
// is the CPU work (reading, decrypting, decoding) without the GL upload. The profile is made in a
// scratch home folder, removed when the benchmark ends. Needs the forged Resources folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/play/consts.h"
#include "game/play/game_data_check.h"
#include "game/play/pack_keys.h"
#include "game/screens/game_manager.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

bool fPrepare() {
    const std::string resources = KOR_RESOURCES_DIR;
    if (fPlatformPathKind(resources + "/data/tiles") != 1 || !fSetCurrentFolder(resources + "/..")) return false;
    kcAPP();  // the application exists before the globals are pointed at this benchmark's pieces
    fGetFileSystem();
    return true;
}

// The engine pieces the game's start-up uses, over the recording render backend, for as long as it
// lives; ready is false without the forged Resources.
struct BENCH_ENGINE {
    BENCH_ENGINE() : previous(fSetLogSink(&quiet)) {
        ready = fPrepare();
        render.fInit(nullptr, 0.1f, 0.0f);
        gRender = &render;
        gInput = &input;
        gRandom = &random;
    }
    ~BENCH_ENGINE() {
        gRender = nullptr;
        gInput = nullptr;
        gRandom = nullptr;
        fSetLogSink(previous);
    }
    // A fresh loader over the packs, as the init callback leaves it.
    std::unique_ptr<KC_RESOURCE_LOADER> fLoader() {
        auto loader = std::make_unique<KC_RESOURCE_LOADER>();
        gLoader = loader.get();
        gLoader->fAddPack("data", nullptr);
        fGetConsts();
        return loader;
    }
    const KC_SCRATCH_HOME home;  // first made, last gone: the profile is made in it
    KC_LOG_NULL quiet;
    KC_LOG_SINK* previous;
    bool ready = false;
    KC_RECORDING_BACKEND* recording = new KC_RECORDING_BACKEND;  // owned by the render device
    KC_RENDER render{recording};
    KC_INPUT input;
    KC_RANDOM random{0};
};

void BM_StartupLoading(benchmark::State& state) {
    BENCH_ENGINE engine;
    if (!engine.ready) return state.SkipWithError("no forged Resources here");
    int updates = 0, images = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loader = engine.fLoader();
        state.ResumeTiming();
        auto manager = std::make_unique<MAHJONG_GAME_MANAGER>(nullptr, nullptr);
        int percent = 0;
        updates = 0;
        while (percent < MAHJONG_GAME_MANAGER::LOADED) {
            manager->fLoadingStep(percent);
            ++updates;
        }
        benchmark::DoNotOptimize(manager->currentScreen);
        state.PauseTiming();
        images = gLoader->loadedImages;
        manager.reset();
        gLoader = nullptr;
        loader.reset();
        engine.recording->fClearRecord();
        state.ResumeTiming();
    }
    state.counters["updates"] = updates;
    state.counters["images"] = images;  // pictures decoded, to show the steps did their work
}

// The start-up's proof that the files the game cannot run without are whole (every one read, the
// documents parsed, the tile sets and font pages decoded), from nothing loaded, once the string
// table is there.
void BM_EssentialDataCheck(benchmark::State& state) {
    BENCH_ENGINE engine;
    if (!engine.ready) return state.SkipWithError("no forged Resources here");
    KC_LOCMAN strings;
    {
        auto loader = engine.fLoader();
        strings = MAHJONG_GAME_MANAGER(nullptr, nullptr).strings;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto loader = engine.fLoader();
        for (const char* pack : MAHJONG_GAME_MANAGER::PACKS) fAddPasswordPack(pack);
        state.ResumeTiming();
        const std::string trouble = fEssentialDataTrouble(strings);
        if (!trouble.empty()) return state.SkipWithError(trouble.c_str());
        state.PauseTiming();
        gLoader = nullptr;
        loader.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartupLoading)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_EssentialDataCheck)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();

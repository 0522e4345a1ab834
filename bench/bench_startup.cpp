// Start-up to an interactive first screen: the game manager's construction (password packs and
// string table) and its nine loading steps (profile, shared pictures, fonts, message boxes, title
// screen, options) through a fresh resource loader over the forged packs, as the intro runs them.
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

void BM_StartupLoading(benchmark::State& state) {
    const KC_SCRATCH_HOME home;
    KC_LOG_NULL quiet;
    KC_LOG_SINK* previous = fSetLogSink(&quiet);
    if (!fPrepare()) {
        fSetLogSink(previous);
        state.SkipWithError("no forged Resources here");
        return;
    }
    auto* recording = new KC_RECORDING_BACKEND;  // owned by the render device
    KC_RENDER render(recording);
    render.fInit(nullptr, 0.1f, 0.0f);
    KC_INPUT input;
    KC_RANDOM random(0);
    gRender = &render;
    gInput = &input;
    gRandom = &random;
    int updates = 0, images = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loader = std::make_unique<KC_RESOURCE_LOADER>();
        gLoader = loader.get();
        gLoader->fAddPack("data", nullptr);
        fGetConsts();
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
        recording->fClearRecord();
        state.ResumeTiming();
    }
    state.counters["updates"] = updates;
    state.counters["images"] = images;  // pictures decoded, to show the steps did their work
    gRender = nullptr;
    gInput = nullptr;
    gRandom = nullptr;
    fSetLogSink(previous);
}

}  // namespace

BENCHMARK(BM_StartupLoading)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();

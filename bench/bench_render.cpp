// The render queue under a full frame of sprites: 2048 quads (a full vertex buffer) on one texture,
// and 2048 alternating between two state words. Every sprite turns a little in every frame, so each
// frame is drawn whole (a frame like the one on screen would not be drawn at all). Each benchmark
// reports the draw batches per frame and "process_cpu", the CPU time of the whole process per frame
// (the GL driver draws in threads of its own). Runs over the recording backend (queue cost alone)
// and over GL (SDL's offscreen driver works headless: SDL_VIDEODRIVER=offscreen); the GL cases are
// skipped when no context can be made.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/process_cpu.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"

using namespace KOR;

namespace {

enum BACKEND { RECORDING, GL };

constexpr int SPRITES = 2048;
const uint16_t INDICES[6] = {0, 1, 2, 0, 2, 3};

struct SCENE {
    std::unique_ptr<KC_RENDER> render;
    KC_RECORDING_BACKEND* recording = nullptr;
    KC_TEXTURE* texture = nullptr;
    std::vector<KC_TRANSFORM> nodes;
    KC_VERTEX quad[4];
};

// Null when the backend cannot run here.
std::unique_ptr<SCENE> fMakeScene(BACKEND backend) {
    auto scene = std::make_unique<SCENE>();
    if (backend == GL) {
        if (!fPlatform()->fCreateWindow("bench_render", 1024, 768)) return nullptr;
        fPlatform()->fPlaceWindow(0, 0, 1024, 768, false);
        scene->render = std::make_unique<KC_RENDER>();
    } else {
        scene->recording = new KC_RECORDING_BACKEND;
        scene->render = std::make_unique<KC_RENDER>(scene->recording);
    }
    if (scene->render->fInit(nullptr, 0.1f, 0.0f) != 1) return nullptr;
    scene->texture = scene->render->fCreateTexture(32, 32);
    std::vector<uint32_t> pixels(32 * 32, 0xFFC08040);
    scene->render->fTextureUpload(scene->texture, pixels.data());
    for (int i = 0; i < SPRITES; ++i) {
        KC_TRANSFORM node;
        node.pivot = {16, 16, 0};
        node.fSetPosition(static_cast<float>(i % 64) * 16.0f, static_cast<float>(i / 64) * 24.0f, 0);
        node.fSetRotation(0, 0, static_cast<float>(i) * 0.01f);
        scene->nodes.push_back(node);
    }
    const float corners[4][4] = {{0, 0, 0, 0}, {32, 0, 1, 0}, {32, 32, 1, 1}, {0, 32, 0, 1}};
    for (int i = 0; i < 4; ++i)
        scene->quad[i] = {corners[i][0], corners[i][1], 0, 0, 0, 0, 0xFFFFFFFF, corners[i][2], corners[i][3]};
    return scene;
}

// One frame of sprites; state(i) gives sprite i's state word.
template <typename STATE>
void fRunFrames(benchmark::State& state, BACKEND backend, STATE stateOf) {
    KC_LOG_NULL quiet;
    KC_LOG_SINK* previous = fSetLogSink(&quiet);
    std::unique_ptr<SCENE> scene = fMakeScene(backend);
    if (!scene) {
        fSetLogSink(previous);
        state.SkipWithError("no GL context here");
        return;
    }
    KC_RENDER& render = *scene->render;
    int batches = 0;
    KC_PROCESS_CPU cpu;
    for (auto _ : state) {
        if (scene->recording) scene->recording->fClearRecord();
        if (render.fBeginFrame() != 1) continue;
        for (int i = 0; i < SPRITES; ++i) {
            scene->nodes[i].rotation.z += 0.001f;
            render.fSetObjectMatrix(scene->nodes[i]);
            render.fDraw(scene->quad, scene->texture, stateOf(i), 4, INDICES, 6);
        }
        render.fEndFrame();
        batches = render.batches;
    }
    cpu.fReport(state);
    state.counters["batches"] = batches;
    fSetLogSink(previous);
}

void BM_SpritesOneTexture(benchmark::State& state, BACKEND backend) {
    fRunFrames(state, backend, [](int) { return KC_STATE::SPRITE; });
}

void BM_SpritesTwoStates(benchmark::State& state, BACKEND backend) {
    fRunFrames(state, backend, [](int i) { return i % 2 ? KC_STATE::SPRITE | KC_STATE::ADDITIVE : KC_STATE::SPRITE; });
}

}  // namespace

BENCHMARK_CAPTURE(BM_SpritesOneTexture, recording, RECORDING)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpritesTwoStates, recording, RECORDING)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpritesOneTexture, gl, GL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpritesTwoStates, gl, GL)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

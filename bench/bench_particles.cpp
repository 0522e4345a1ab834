// The particle system's per-frame work for 10 000 live particles: age, colour and move them, then
// draw them with one point-sprite call through the recording backend (the CPU's share). Target:
// under 1 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/scene/particle_system.h"

using namespace KOR;

namespace {

constexpr int PARTICLES = 10000;

void BM_Particles10000UpdateAndDraw(benchmark::State& state) {
    KC_LOG_NULL quiet;
    KC_LOG_SINK* savedSink = fSetLogSink(&quiet);
    KC_RENDER render(fCreateRecordingBackend());
    gRender = &render;
    render.fInit(nullptr, 0.1f, 0.0f);
    KC_RANDOM random(7);
    KC_PARTICLE_SYSTEM system(render.fCreateTexture(8, 8), nullptr);
    system.maximum = PARTICLES;
    system.radius = 200;
    system.originX = 512;
    system.originY = 384;
    system.spread = 6.0f;
    system.templ.lifeTime = 1.0e6f;  // nobody dies: the count stays at 10 000
    system.emitting = true;
    system.fBurstHere(PARTICLES);
    gFrameDelta = 1.0f / 60.0f;
    for (auto _ : state) {
        render.fBeginFrame();
        system.fUpdate();
        system.fDraw();
        render.fEndFrame();
    }
    state.counters["particles"] = system.count;
    gRender = nullptr;
    fSetLogSink(savedSink);
}
BENCHMARK(BM_Particles10000UpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

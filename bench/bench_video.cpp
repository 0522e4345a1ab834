// The video player's per-frame work: decode one 640 x 480 Theora frame, convert it to 32-bit
// pixels and upload it (to the recording backend, so the figure is the CPU's share). The clip is
// made here with the forge's writer: a lit gradient with moving shapes, so frames differ as a
// real clip's do. Target: under 4 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/video/video.h"
#include "tools/forge/theora_writer.h"

using namespace KOR;

namespace {

constexpr int WIDTH = 640, HEIGHT = 480, FRAMES = 60;

std::vector<unsigned char> fMakeClip() {
    FORGE::THEORA_WRITER writer(WIDTH, HEIGHT, 30, 44, 30);
    std::vector<uint32_t> frame(static_cast<size_t>(WIDTH) * HEIGHT);
    for (int f = 0; f < FRAMES; ++f) {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const double wave = std::sin(x * 0.03 + f * 0.2) * std::cos(y * 0.025 - f * 0.15);
                const auto r = static_cast<uint32_t>(120 + 90 * wave + (x * 40) / WIDTH);
                const auto g = static_cast<uint32_t>(80 + 60 * wave + (y * 60) / HEIGHT);
                const auto b = static_cast<uint32_t>(60 + 50 * std::sin((x + y + f * 7) * 0.05));
                frame[static_cast<size_t>(y) * WIDTH + x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        writer.fAddFrame(frame.data());
    }
    return writer.fFinish();
}

void BM_VideoFrame640x480(benchmark::State& state) {
    KC_LOG_NULL quiet;
    KC_LOG_SINK* savedSink = fSetLogSink(&quiet);
    KC_RENDER render(fCreateRecordingBackend());
    gRender = &render;
    render.fInit(nullptr, 0.1f, 0.0f);
    const std::vector<unsigned char> clip = fMakeClip();
    KC_VIDEO video;
    video.fOpen(clip.data(), clip.size(), false, 30.0f);
    if (!video.fIsOpen()) state.SkipWithError("the clip does not open");
    gFrameDelta = video.frameInterval;
    for (auto _ : state) {
        if (!video.playing) {
            state.PauseTiming();
            video.fOpen(clip.data(), clip.size(), false, 30.0f);
            state.ResumeTiming();
        }
        KC_VIDEO::countdown = 0.0f;  // a frame is due at every update
        video.fUpdate();
    }
    state.counters["frames"] = video.framesShown;
    gRender = nullptr;
    fSetLogSink(savedSink);
}
BENCHMARK(BM_VideoFrame640x480)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

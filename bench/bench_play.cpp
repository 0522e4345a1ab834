// One frame of the play screen: the board's update (effects, rules, flights) and the draw of a
// 144-tile board with its shadows, dark overlay on covered tiles, a hover glow, the selection
// marker, tiles in flight with trails and point pop-ups, and the game panel. Runs over the
// recording backend (CPU cost of the frame and the queue) and over GL (SDL_VIDEODRIVER=offscreen
// works headless); reports the draw batches per frame. PlayFrameStill is the same board while the
// player thinks: nothing moves, so each frame costs its draw calls, its record and the comparison
// with the picture on screen, and is not drawn again; PlayFrameTicking is that board while the
// panel's clock counts, so each frame is drawn and shown in the clock's rectangle alone. Both
// backends show frames in part, as the game's window does. Beside the calling thread's CPU time,
// each reports "process_cpu", the whole process's per frame: the GL driver draws in threads of its
// own. Needs the forged Resources folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/process_cpu.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/pack_keys.h"
#include "game/play/player_profile.h"

using namespace KOR;

namespace {

enum BACKEND { RECORDING, GL };
constexpr int FLYING_PAIRS = 3;  // pairs in the air at any time
constexpr size_t REDEAL_BELOW = 60;

// The board, its panel and what they draw with; quiet while it lives.
struct PLAY_FRAME {
    ~PLAY_FRAME() {
        layout.reset();  // it points at the panel
        panel.reset();
        gLoader = nullptr;
        gRender = nullptr;
        fSetLogSink(previousLog);
    }
    // The board and the game panel as the play screen draws them.
    void fDraw() {
        if (render->fBeginFrame() != 1) return;
        layout->fDrawGame();
        panel->fDraw(layout->font.get(), layout->movesMade, layout->timeText, layout->specsTotal, &player);
        render->fEndFrame();
    }

    KC_LOG_NULL quiet;
    KC_LOG_SINK* previousLog = fSetLogSink(&quiet);
    std::unique_ptr<KC_RENDER> render;
    KC_RECORDING_BACKEND* recording = nullptr;
    KC_RESOURCE_LOADER loader;
    KC_RANDOM random{7};
    KC_INPUT input;
    MAHJONG_PLAYER player;
    std::unique_ptr<KC_SPRITE> popup;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
};

// Five levels of 72 + 40 + 18 + 8 + 6 tiles, each level centred on the one below, dealt.
void fDeal144(MAHJONG_LAYOUT& layout) {
    layout.chips.clear();
    struct LEVEL {
        int columns, rows, x0, y0;
    };
    const LEVEL levels[] = {{12, 6, 0, 0}, {10, 4, 2, 2}, {6, 3, 6, 3}, {4, 2, 8, 4}, {3, 2, 9, 4}};
    for (int level = 0; level < 5; ++level)
        for (int j = 0; j < levels[level].rows; ++j)
            for (int i = 0; i < levels[level].columns; ++i)
                layout.fAddChip(static_cast<float>(levels[level].x0 + 2 * i),
                                static_cast<float>(levels[level].y0 + 2 * j), level);
    layout.fSortChips(1, true);
    layout.fAlternBuildPath(false);
    layout.fUpdateFreeFlags();
    layout.CalcAvailableMoves();
}

std::unique_ptr<PLAY_FRAME> fMakeFrame(BACKEND backend) {
    const std::string resources = KOR_RESOURCES_DIR;
    if (fPlatformPathKind(resources + "/data/tiles") != 1 || !fSetCurrentFolder(resources + "/..")) return nullptr;
    fGetFileSystem();
    auto frame = std::make_unique<PLAY_FRAME>();
    if (backend == GL) {
        if (!fPlatform()->fCreateWindow("bench_play", 1024, 768)) return nullptr;
        fPlatform()->fPlaceWindow(0, 0, 1024, 768, false);
        frame->render = std::make_unique<KC_RENDER>();
    } else {
        frame->recording = new KC_RECORDING_BACKEND;
        frame->recording->showsRects = true;
        frame->render = std::make_unique<KC_RENDER>(frame->recording);
    }
    if (frame->render->fInit(nullptr, 0.1f, 0.0f) != 1) return nullptr;
    gRender = frame->render.get();
    gLoader = &frame->loader;
    gRandom = &frame->random;
    for (const char* pack : {"XML/config", "data/tiles", "data/fonts", "data/btns", "data/surfaces"})
        fAddPasswordPack(pack);
    fGetConsts();

    frame->popup = std::make_unique<KC_SPRITE>(gRender->defaultTexture);
    frame->layout = std::make_unique<MAHJONG_LAYOUT>("2", &frame->player, false, nullptr);
    frame->panel = std::make_unique<MAHJONG_GAME_PANEL>(&frame->player);
    MAHJONG_LAYOUT& layout = *frame->layout;
    layout.panel = frame->panel.get();
    layout.popupImage = frame->popup.get();
    layout.fLoadEffects();
    layout.packId = 1;
    layout.fLoadBalance();
    layout.balance.multiDecayTime = 600;
    frame->panel->fSetBarY(0.0f);
    frame->panel->slideOffset = 0.0f;
    frame->panel->fPlaceSlots();
    layout.darkOverlay->fSetColor(0xB0FFFFFF);  // covered tiles darkened
    fDeal144(layout);
    return frame;
}

// Keeps a few pairs in the air, a tile hovered and another selected.
void fStirBoard(MAHJONG_LAYOUT& layout, KC_INPUT& input) {
    int flying = 0;
    for (const MAHJONG_CHIP* chip : layout.chips) flying += chip->bRemoved;
    for (size_t i = 0; i < layout.chips.size() && flying < 2 * FLYING_PAIRS; ++i) {
        MAHJONG_CHIP* a = layout.chips[i];
        for (size_t j = i + 1; j < layout.chips.size() && MAHJONG_LAYOUT::fIsLegalPair(a, layout.chips[j]); ++j) {
            layout.fTakeChip(a);
            layout.fTakeChip(layout.chips[j]);
            layout.chips[j]->points = 40;
            layout.fUpdateFreeFlags();
            flying += 2;
            break;
        }
    }
    for (MAHJONG_CHIP* chip : layout.chips)
        if (chip->bFreee && !chip->bRemoved) {
            const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
            input.fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
            layout.selected = chip;
            break;
        }
}

void BM_PlayFrame(benchmark::State& state, BACKEND backend) {
    std::unique_ptr<PLAY_FRAME> frame = fMakeFrame(backend);
    if (!frame) {
        state.SkipWithError("no forged Resources or no GL context here");
        return;
    }
    MAHJONG_LAYOUT& layout = *frame->layout;
    KC_RENDER& render = *frame->render;
    gFrameDelta = 1.0f / 60.0f;
    int batches = 0;
    KC_PROCESS_CPU cpu;
    for (auto _ : state) {
        if (layout.chips.size() < REDEAL_BELOW) {
            state.PauseTiming();
            cpu.fPause();
            fDeal144(layout);
            cpu.fResume();
            state.ResumeTiming();
        }
        fStirBoard(layout, frame->input);
        layout.fUpdateEffects();
        layout.fUpdateGame();
        if (frame->recording) frame->recording->fClearRecord();
        frame->fDraw();
        batches = render.batches;
    }
    cpu.fReport(state);
    state.counters["batches"] = batches;
}

void BM_PlayFrameStill(benchmark::State& state, BACKEND backend, bool ticking) {
    std::unique_ptr<PLAY_FRAME> frame = fMakeFrame(backend);
    if (!frame) {
        state.SkipWithError("no forged Resources or no GL context here");
        return;
    }
    MAHJONG_LAYOUT& layout = *frame->layout;
    KC_RENDER& render = *frame->render;
    gFrameDelta = 1.0f / 60.0f;
    // A tile under the mouse and one selected, as a thinking player leaves them.
    for (MAHJONG_CHIP* chip : layout.chips)
        if (chip->bFreee) {
            const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
            frame->input.fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
            layout.selected = chip;
            break;
        }
    frame->fDraw();
    const int wholeBefore = render.framesShown - render.framesShownInPart;
    const int partBefore = render.framesShownInPart;
    int second = 0;
    KC_PROCESS_CPU cpu;
    for (auto _ : state) {
        if (ticking) layout.timeText = ++second % 2 ? "12:34" : "12:35";
        frame->fDraw();
        if (frame->recording) frame->recording->fClearRecord();
    }
    cpu.fReport(state);
    state.counters["batches"] = render.batches;
    state.counters["whole"] = benchmark::Counter(render.framesShown - render.framesShownInPart - wholeBefore,
                                                 benchmark::Counter::kAvgIterations);
    state.counters["in_part"] =
        benchmark::Counter(render.framesShownInPart - partBefore, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PlayFrame, recording, RECORDING)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, gl, GL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrameStill, recording, RECORDING, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrameStill, gl, GL, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrameStill, ticking_recording, RECORDING, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrameStill, ticking_gl, GL, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

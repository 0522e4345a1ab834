// What the aids on demand cost on a dealt 144-tile, five-level board: the play-state record taken
// after every move, a hint asked for (a pair that keeps the board clearable), and a pair taken back
// with its tiles made again and redone.
#include <benchmark/benchmark.h>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "tests/board/board_layouts.h"

namespace {

// The log goes nowhere from before the board is made to after it is gone.
struct QUIET_LOG {
    QUIET_LOG() { previous = KOR::fSetLogSink(&sink); }
    ~QUIET_LOG() { KOR::fSetLogSink(previous); }
    KOR::KC_LOG_NULL sink;
    KOR::KC_LOG_SINK* previous = nullptr;
};

struct DEALT_144 {
    DEALT_144() : random(1), panel(&player) {
        board_test::fUseTestMetrics();
        KOR::gRandom = &random;
        board_test::fBuildPyramid144(layout);
        board_test::fMarkSpecials144(layout);
        layout.player = &player;
        layout.panel = &panel;
        layout.fAlternBuildPath(false);
        layout.fUpdateFreeFlags();
        layout.CalcAvailableMoves();
        layout.fIsLevelWon();
        layout.fStartHistory();
    }
    QUIET_LOG quiet;
    KOR::KC_RANDOM random;
    MAHJONG_PLAYER player;
    MAHJONG_GAME_PANEL panel;
    MAHJONG_LAYOUT layout;
};

void BM_CaptureState144(benchmark::State& state) {
    DEALT_144 board;
    for (auto _ : state) benchmark::DoNotOptimize(board.layout.fCaptureState().chips.size());
}
BENCHMARK(BM_CaptureState144)->Unit(benchmark::kMicrosecond);

void BM_Hint144(benchmark::State& state) {
    DEALT_144 board;
    for (auto _ : state) {
        board.layout.aids.hintsTaken = 0;
        if (!board.layout.fTakeHint()) state.SkipWithError("no hint on a dealt board");
        benchmark::DoNotOptimize(board.layout.hintFirst);
    }
}
BENCHMARK(BM_Hint144)->Unit(benchmark::kMillisecond);

void BM_Solvable144(benchmark::State& state) {
    DEALT_144 board;
    for (auto _ : state) benchmark::DoNotOptimize(board.layout.fSolvable(20000));
}
BENCHMARK(BM_Solvable144)->Unit(benchmark::kMillisecond);

void BM_UndoRedo144(benchmark::State& state) {
    DEALT_144 board;
    MAHJONG_LAYOUT& b = board.layout;
    // The first plain pair of the deal's order: taking it leaves the level going.
    MAHJONG_CHIP *first = nullptr, *second = nullptr;
    for (size_t i = 0; i + 1 < b.dealOrder.size() && !first; i += 2)
        if (!b.dealOrder[i]->isspecial && !b.dealOrder[i + 1]->isspecial &&
            MAHJONG_LAYOUT::fIsLegalPair(b.dealOrder[i], b.dealOrder[i + 1]))
            first = b.dealOrder[i], second = b.dealOrder[i + 1];
    if (!first) return state.SkipWithError("no plain pair free");
    b.fPlayPair(first, second);
    // The pair flies off and leaves: the undo makes its tiles again.
    KOR::gFrameDelta = 1.0f;
    b.fUpdateFlights();
    for (auto _ : state) {
        if (!b.fUndo()) state.SkipWithError("nothing to undo");
        b.fUpdateFlights();  // the tiles land at once
        if (!b.fRedo()) state.SkipWithError("nothing to redo");
        b.fUpdateFlights();
    }
    KOR::gFrameDelta = 0.0f;
}
BENCHMARK(BM_UndoRedo144)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

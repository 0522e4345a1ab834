// The board's hot paths on a 144-tile, five-level layout: a whole deal (run at every level start and
// every shuffle), one pass of the free-tile rule over the board, and the count of available moves.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "tests/board/board_layouts.h"

namespace {

struct BOARD_144 {
    BOARD_144() : random(1) {
        board_test::fUseTestMetrics();
        KOR::gRandom = &random;
        board_test::fBuildPyramid144(layout);
        board_test::fMarkSpecials144(layout);
    }
    KOR::KC_RANDOM random;
    MAHJONG_LAYOUT layout;
};

void BM_Deal144(benchmark::State& state) {
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
    BOARD_144 board;
    // specsTotal 0 keeps every candidate special, so each run does the whole work again.
    for (auto _ : state) {
        board.layout.fAlternBuildPath(false);
        benchmark::DoNotOptimize(board.layout.movesForGold);
    }
    if (board.layout.chips.size() != 144) state.SkipWithError("a deal lost tiles");
    KOR::fSetLogSink(previous);
}
BENCHMARK(BM_Deal144)->Unit(benchmark::kMillisecond);

void BM_FreeFlags144(benchmark::State& state) {
    BOARD_144 board;
    for (auto _ : state) {
        board.layout.fUpdateFreeFlags();
        benchmark::DoNotOptimize(board.layout.chips.front()->bFreee);
    }
}
BENCHMARK(BM_FreeFlags144)->Unit(benchmark::kMicrosecond);

void BM_AvailableMoves144(benchmark::State& state) {
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
    BOARD_144 board;
    board.layout.fAlternBuildPath(false);
    board.layout.fUpdateFreeFlags();
    for (auto _ : state) benchmark::DoNotOptimize(board.layout.CalcAvailableMoves());
    KOR::fSetLogSink(previous);
}
BENCHMARK(BM_AvailableMoves144)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

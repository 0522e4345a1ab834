#pragma once
// The CPU time of the whole process, every thread counted: Google Benchmark's own CPU column is the
// calling thread's alone, which leaves out what the GL driver does in threads of its own (Mesa's
// llvmpipe rasterises in a dozen), often most of a frame's cost. A benchmark starts one of these
// right before its loop, brackets what it does outside the timing as the loop pauses it, and
// reports "process_cpu" (microseconds per iteration, all threads) beside the timings.
#include <benchmark/benchmark.h>

#include <ctime>

class KC_PROCESS_CPU {
public:
    KC_PROCESS_CPU() : _start(fNow()) {}
    // Around state.PauseTiming() and state.ResumeTiming(): what runs between is not counted.
    void fPause() { _paused = fNow(); }
    void fResume() { _start += fNow() - _paused; }
    void fReport(benchmark::State& state) const {
        state.counters["process_cpu"] =
            benchmark::Counter((fNow() - _start) * 1e6, benchmark::Counter::kAvgIterations);
    }

private:
    static double fNow() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double _start, _paused = 0.0;
};

/*
 * Turns task values into panel text and picks their string keys; a task value of zero counts as no
 * task.
 */
#include "game/screens/level_tasks.h"

#include "game/board/layout.h"

namespace {
std::string fTwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string fClockText(int seconds) {
    // Negative times show as "00:00". 75 seconds gives "01:15"; minutes are not wrapped into
    // hours, so 6000 gives "100:00".
    if (seconds < 0) seconds = 0;
    return fTwoDigits(seconds / 60) + ":" + fTwoDigits(seconds % 60);
}

std::string fTaskValueText(int kind, int value) {
    return kind == TASK_TIME ? fClockText(value) : std::to_string(value);
}

const char* fTaskKey(const MAHJONG_TASK& task) {
    if (task.value == 0) return nullptr;
    switch (task.kind) {
    case TASK_TIME: return "task_time";
    case TASK_MOVES: return "task_moves";
    case TASK_MONEY: return "task_money";
    default: return nullptr;
    }
}

#pragma once
// What the level-start and level-complete panels say about a level's tasks: the string-table key of
// each kind, and values as they are written (times as minutes and seconds).
#include <string>

struct MAHJONG_TASK;

// "mm:ss", two digits each.
std::string fClockText(int seconds);
// The value of a task kind as the panels write it: a time as a clock, anything else as a number.
std::string fTaskValueText(int kind, int value);
// "task_time", "task_moves" or "task_money"; null for a task without a kind or a value.
const char* fTaskKey(const MAHJONG_TASK& task);

/*
 * Counts down the frame times it receives and, once the time is used up, stores the value through
 * the target pointer and reports the finish.
 */
#include "engine/scene/bot_sleep.h"

namespace KOR {

KC_BOT_SLEEP::KC_BOT_SLEEP(int* target, float time, int value) : target(target), value(value), timeLeft(time) {
    name = "bot_sleep";
}

int KC_BOT_SLEEP::fMessage(int code, float a, intptr_t, intptr_t, void* d) {
    if (code == BOT_SET_FINISH) {
        finishValue = d;
        return BOT_CARRY_ON;
    }
    if (code != BOT_ADVANCE) return BOT_CARRY_ON;
    timeLeft -= a;
    // A time of 0 stores the value on the first advance.
    if (timeLeft > 0.0f) return BOT_CARRY_ON;
    *target = value;
    return BOT_FINISHED;
}

KC_BOT_SLEEP* fCreateBotSleep(int* target, float time, int value) { return new KC_BOT_SLEEP(target, time, value); }

}  // namespace KOR

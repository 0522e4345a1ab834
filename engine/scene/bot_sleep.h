#pragma once
// KC_BOT_SLEEP: writes a value into an int after a delay, then finishes.
#include "engine/scene/bot_base.h"

namespace KOR {

class KC_BOT_SLEEP : public KC_BASE {
public:
    KC_BOT_SLEEP(int* target, float time, int value);
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;

    int* target = nullptr;
    int value = 0;
    float timeLeft = 0.0f;
    void* finishValue = nullptr;
};

KC_BOT_SLEEP* fCreateBotSleep(int* target, float time, int value);

}  // namespace KOR

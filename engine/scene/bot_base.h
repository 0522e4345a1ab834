#pragma once
// KC_BASE, the root of the engine's time-driven behaviours (bots): a named object advanced once per
// frame through fMessage. A bot animates one target it does not own; the target must outlive it.
// Whoever advances a bot disposes of it once it reports that it has finished.
#include <cstdint>
#include <string>

#include "engine/core/result_codes.h"

namespace KOR {

// Message codes and results of fMessage.
enum KC_BOT_MESSAGE { BOT_ADVANCE = 1, BOT_DRAW = 2, BOT_SET_FINISH = 32 };
enum KC_BOT_RESULT { BOT_CARRY_ON = 0, BOT_FINISHED = RESULT_FINISHED, BOT_STOP_PASS = RESULT_STOP_PASS };

class KC_BASE {
public:
    KC_BASE() = default;
    virtual ~KC_BASE() = default;
    KC_BASE(const KC_BASE&) = delete;
    KC_BASE& operator=(const KC_BASE&) = delete;

    // Code 1 advances by a (seconds of this frame); 32 stores d as the finish value. Other codes
    // return 0.
    virtual int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) = 0;
    // Advances one frame of dt seconds.
    int fAdvance(float dt) { return fMessage(BOT_ADVANCE, dt, 0, 0, nullptr); }

    std::string name = "nonamed";
    std::string lastName = "nolastname";
    char id[4] = {'n', 'o', 'i', 'd'};
    uint8_t updateGroup = 1;
    uint8_t drawGroup = 0;  // bots are never drawn by the registry
    float z = 3.4e38f;      // bots sort last
};

}  // namespace KOR

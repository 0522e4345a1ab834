/*
 * Moves one KC_VEC3 member of a transform along a fixed direction until its time is spent. The
 * constructor turns time, speed and destination into direction, speed and timeLeft; fMessage then
 * only adds steps and counts down, without comparing against the destination. The subclasses
 * choose the member through a pointer to member and may override fFinish, which runs once the time
 * is gone. A delay passes first, and its frames move nothing.
 */
#include "engine/scene/bot_motion.h"

#include "engine/core/callback.h"
#include "engine/core/log.h"

namespace KOR {

KC_BOT_MOTION::KC_BOT_MOTION(const char* kind, KC_TRANSFORM* node, KC_VEC3 KC_TRANSFORM::*field, float time,
                             float speed, const KC_VEC3& destination, float delay)
    : target(node), timeLeft(time), speed(speed), delay(delay), _field(field) {
    name = kind;
    // The difference is taken now, before any delay, so a node moved in the meantime ends
    // displaced by the same amount.
    direction = destination - node->*field;
    if (time == 0.0f && speed == 0.0f) {
        timeLeft = 1.0f;
        this->speed = 1.0f;
    } else if (time == 0.0f) {
        // The length must be read before fNormalize: a distance of 10 at speed 4 takes 2.5 seconds
        // along a unit direction.
        timeLeft = direction.fLength() / speed;
        direction.fNormalize();
    } else if (speed == 0.0f) {
        this->speed = direction.fLength() / time;
        direction.fNormalize();
    }
}

int KC_BOT_MOTION::fMessage(int code, float a, intptr_t, intptr_t, void* d) {
    if (code == BOT_SET_FINISH) {
        finishValue = d;
        return BOT_CARRY_ON;
    }
    if (code != BOT_ADVANCE) return BOT_CARRY_ON;
    if (delay > 0.0f) {
        delay -= a;
        return BOT_CARRY_ON;
    }
    // Checked before the step, so the finish comes on the advance after the last movement.
    if (timeLeft <= 0.0f) {
        fFinish();
        return BOT_FINISHED;
    }
    KC_VEC3& value = target->*_field;
    const float step = a * speed;
    value = {value.x + step * direction.x, value.y + step * direction.y, value.z + step * direction.z};
    timeLeft -= a;
    return BOT_CARRY_ON;
}

KC_BOT_MOVE::KC_BOT_MOVE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay)
    : KC_BOT_MOTION("bot_move", node, &KC_TRANSFORM::position, time, speed, {x, y, z}, delay) {}

void KC_BOT_MOVE::fFinish() { fLog("BOT_SELF_DESTROY"); }

KC_BOT_ROTATE::KC_BOT_ROTATE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay)
    : KC_BOT_MOTION("bot_rotate", node, &KC_TRANSFORM::rotation, time, speed, {x, y, z}, delay) {}

int KC_BOT_ROTATE::fMessage(int code, float a, intptr_t b, intptr_t c, void* d) {
    // The rotate bot's finish value is its callback.
    if (code == BOT_SET_FINISH) finishCallback = static_cast<KC_CALLBACK*>(d);
    // The base still has to see every code: it stores the same pointer as finishValue and does the
    // motion.
    return KC_BOT_MOTION::fMessage(code, a, b, c, d);
}

void KC_BOT_ROTATE::fFinish() {
    if (finishCallback) fInvoke(finishCallback);
}

KC_BOT_SCALE::KC_BOT_SCALE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay)
    : KC_BOT_MOTION("bot_scale", node, &KC_TRANSFORM::scale, time, speed, {x, y, z}, delay) {}

KC_BOT_MOVE* fCreateBotMove(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay) {
    return new KC_BOT_MOVE(node, time, speed, x, y, z, delay);
}
KC_BOT_ROTATE* fCreateBotRotate(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay) {
    return new KC_BOT_ROTATE(node, time, speed, x, y, z, delay);
}
KC_BOT_SCALE* fCreateBotScale(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay) {
    return new KC_BOT_SCALE(node, time, speed, x, y, z, delay);
}

}  // namespace KOR

/*
 * Blends the vertex colours of a sprite from a saved snapshot to one packed colour. The snapshot
 * is taken at construction when there is no delay, otherwise on the frame that uses the delay up.
 * Each blend starts from it rather than from the last result, so rounding does not pile up. The
 * last advance writes the exact target, drops the snapshot, runs the callback and reports the
 * finish.
 */
#include "engine/scene/bot_color.h"

#include "engine/core/callback.h"
#include "engine/scene/sprite.h"

namespace KOR {

// vertexCount is fixed here, so the sprite must keep at least that many vertices while the bot
// runs.
KC_BOT_COLOR::KC_BOT_COLOR(KC_SPRITE* sprite, float duration, uint32_t targetColor, float delay)
    : target(sprite), targetColor(targetColor), vertexCount(sprite->vertexCount), delay(delay), duration(duration) {
    name = "bot_color";
    if (delay == 0.0f) fSaveStart();
}

void KC_BOT_COLOR::fSaveStart() {
    startColors.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) startColors[static_cast<size_t>(i)] = target->vertices[i].color;
}

int KC_BOT_COLOR::fMessage(int code, float a, intptr_t, intptr_t, void* d) {
    if (code == BOT_SET_FINISH) {
        finishCallback = static_cast<KC_CALLBACK*>(d);
        return BOT_CARRY_ON;
    }
    if (code != BOT_ADVANCE) return BOT_CARRY_ON;
    if (delay > 0.0f) {
        delay -= a;
        if (delay <= 0.0f) fSaveStart();
        return BOT_CARRY_ON;
    }
    // A duration of 0 gives 2, past the limit of 1, so the first advance after any delay finishes
    // at once.
    const float f = duration > 0.0f ? elapsed / duration : 2.0f;
    if (f > 1.0f) {
        for (int i = 0; i < vertexCount; ++i) target->vertices[i].color = targetColor;
        startColors.clear();
        if (finishCallback) fInvoke(finishCallback);
        return BOT_FINISHED;
    }
    for (int i = 0; i < vertexCount; ++i) {
        uint32_t color = target->vertices[i].color;
        const uint32_t start = startColors[static_cast<size_t>(i)];
        for (int shift = 0; shift < 32; shift += 8) {
            const int from = static_cast<int>((start >> shift) & 0xFF),
                      to = static_cast<int>((targetColor >> shift) & 0xFF);
            if (from == to) continue;
            // From 200 to 100 at f 0.25 gives 175; the cast to int drops any fraction.
            const auto channel =
                static_cast<uint32_t>(static_cast<int>(static_cast<float>(from) + f * static_cast<float>(to - from)));
            color = (color & ~(0xFFu << shift)) | ((channel & 0xFF) << shift);
        }
        target->vertices[i].color = color;
    }
    elapsed += a;
    return BOT_CARRY_ON;
}

KC_BOT_COLOR* fCreateBotColor(KC_SPRITE* sprite, float duration, uint32_t targetColor, float delay) {
    return new KC_BOT_COLOR(sprite, duration, targetColor, delay);
}

}  // namespace KOR

#pragma once
// KC_BOT_COLOR: fades every vertex colour of a sprite towards one packed colour, channel by
// channel, after an optional delay; the start colours are taken when the delay has run out.
// Channels that already equal the target are never written.
#include <vector>

#include "engine/scene/bot_base.h"

namespace KOR {

struct KC_CALLBACK;
class KC_SPRITE;

class KC_BOT_COLOR : public KC_BASE {
public:
    KC_BOT_COLOR(KC_SPRITE* sprite, float duration, uint32_t targetColor, float delay);
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;

    KC_SPRITE* target = nullptr;
    std::vector<uint32_t> startColors;  // one per vertex
    uint32_t targetColor = 0;
    int vertexCount = 0;
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    KC_CALLBACK* finishCallback = nullptr;

private:
    void fSaveStart();
};

KC_BOT_COLOR* fCreateBotColor(KC_SPRITE* sprite, float duration, uint32_t targetColor, float delay);

}  // namespace KOR

#pragma once
// A sprite that plays a strip of frames from a grid in one texture. Created stopped; its owner
// starts it by setting playing, and a run that does not loop stops itself on frame 0.
#include <cstdint>
#include <string>

#include "engine/scene/sprite.h"

namespace KOR {

class KC_ANIMATION : public KC_SPRITE {
public:
    enum FLAGS : uint8_t {
        FORWARD = 1,  // start at frame 0 and count up; clear: start at the last frame, count down
        PING_PONG = 2,
        LOOP = 4,
        MIRROR = 8,  // texture flipped left to right
    };

    KC_ANIMATION(KC_TEXTURE* texture, KC_TRANSFORM* node, int columns, int rows, int frames, float speed, bool forward,
                 bool loop, bool pingPong, bool mirror);
    // Plays forward only.
    KC_ANIMATION(const char* fileName, KC_TRANSFORM* node, int rows, int columns, int frames, float speed);
    // With a node of its own.
    KC_ANIMATION(const char* fileName, int rows, int columns, int frames, float speed, bool forward, bool loop,
                 bool pingPong, bool mirror);

    // Stores the grid, sizes the quad to one frame and centres the pivot. Sizes below 1 count as 1.
    void fSetGrid(int newColumns, int newRows);
    void fShowFrame(int index);
    // Advances by the frame delta; 1 when a frame step happened, else 0.
    int fUpdate();
    // Reconfigures from "forward pingPong loop mirror columns rows count speed" (fields split at
    // single spaces). With fewer than 8 fields it logs and applies nothing.
    void by_str(const std::string& text);

    uint8_t flags = 0;
    int columns = 1, rows = 1;
    int currentFrame = 0;
    int frameCount = 1;
    int step = 1;
    float speed = 0.0f;        // frames per second
    float accumulator = 0.0f;  // fraction of a frame elapsed
    bool playing = false;
    float columnWidth = 1.0f, rowHeight = 1.0f;  // 1 / columns, 1 / rows

private:
    void fConfigure(int newColumns, int newRows, int frames, float newSpeed, bool forward, bool loop, bool pingPong,
                    bool mirror);
    void fStop();
};

}  // namespace KOR

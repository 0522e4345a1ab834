/*
 * Plays a texture cut into a grid of equal cells by moving the sprite's texture coordinates from
 * cell to cell. The constructors all go through fConfigure, which leaves the animation stopped on
 * its first frame; fUpdate does nothing until playing is set. Each step shows currentFrame and
 * then moves it on by step, so between steps it holds the frame to show next, and the flags decide
 * what happens past either end.
 */
#include "engine/scene/animation.h"

#include <cstdlib>
#include <utility>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/math/text_fields.h"

namespace KOR {

KC_ANIMATION::KC_ANIMATION(KC_TEXTURE* texture, KC_TRANSFORM* node, int columns, int rows, int frames, float speed,
                           bool forward, bool loop, bool pingPong, bool mirror)
    : KC_SPRITE(texture, node) {
    fConfigure(columns, rows, frames, speed, forward, loop, pingPong, mirror);
}

// Rows come before columns here, the reverse of the texture constructor; the call below puts them
// in fConfigure's order.
KC_ANIMATION::KC_ANIMATION(const char* fileName, KC_TRANSFORM* node, int rows, int columns, int frames, float speed)
    : KC_SPRITE(fileName, node) {
    fConfigure(columns, rows, frames, speed, true, false, false, false);
}

KC_ANIMATION::KC_ANIMATION(const char* fileName, int rows, int columns, int frames, float speed, bool forward,
                           bool loop, bool pingPong, bool mirror)
    : KC_SPRITE(fileName, nullptr) {
    fConfigure(columns, rows, frames, speed, forward, loop, pingPong, mirror);
}

void KC_ANIMATION::fConfigure(int newColumns, int newRows, int frames, float newSpeed, bool forward, bool loop,
                              bool pingPong, bool mirror) {
    // Grid and flags must be set before fShowFrame, which uses the cell sizes and MIRROR.
    fSetGrid(newColumns, newRows);
    frameCount = frames;
    speed = newSpeed;
    flags = static_cast<uint8_t>((forward ? FORWARD : 0) | (pingPong ? PING_PONG : 0) | (loop ? LOOP : 0) |
                                 (mirror ? MIRROR : 0));
    accumulator = 0.0f;
    playing = false;
    step = forward ? 1 : -1;
    fShowFrame(forward ? 0 : frameCount - 1);
}

void KC_ANIMATION::fSetGrid(int newColumns, int newRows) {
    // A zero from a settings line would divide by zero below.
    columns = newColumns > 0 ? newColumns : 1;
    rows = newRows > 0 ? newRows : 1;
    columnWidth = 1.0f / static_cast<float>(columns);
    rowHeight = 1.0f / static_cast<float>(rows);
    fSetSize(static_cast<float>(width / columns), static_cast<float>(height / rows));
    fSetPivot(0);
}

void KC_ANIMATION::fShowFrame(int index) {
    currentFrame = index;
    accumulator = 0.0f;
    // With 4 columns, 2 rows and index 6, column is 2 and row is 1: u runs from 0.5 to 0.75 and v
    // from 0.5 to 1. MIRROR swaps the two u values.
    const int column = index < columns ? index : index % columns;
    const int row = index / columns;
    float uLeft = static_cast<float>(column) * columnWidth;
    const float vTop = static_cast<float>(row) * rowHeight;
    float uRight = uLeft + columnWidth;
    if (flags & MIRROR) std::swap(uLeft, uRight);
    fSetUV(uLeft, vTop, uRight, vTop + rowHeight);
}

void KC_ANIMATION::fStop() {
    playing = false;
    fShowFrame(0);
}

int KC_ANIMATION::fUpdate() {
    if (!playing || gFrameDelta == 0.0f) return 0;
    accumulator += gFrameDelta * speed;
    // At most one step a call: fShowFrame zeroes the accumulator, so a total of 2.5 still advances
    // one frame and the excess is dropped.
    if (accumulator <= 1.0f) return 0;
    const int previous = currentFrame;
    const int previousStep = step;
    fShowFrame(currentFrame);
    currentFrame += step;
    const bool forward = flags & FORWARD;
    const bool pingPong = flags & PING_PONG;
    const bool loop = flags & LOOP;
    if (currentFrame > frameCount - 1) {
        if (pingPong && (loop || forward)) {
            // With 4 frames, showing 3 moves the index to 4; it turns to 3 - 1 = 2, so the end
            // frame is not shown twice.
            step = -step;
            currentFrame = previous - previousStep;
        } else if (loop && forward) {
            currentFrame = 0;
        } else if (!loop) {
            fStop();
        }
    } else if (currentFrame < 0) {
        if (loop && pingPong) {
            step = -step;
            currentFrame = 1;
        } else if (loop && !forward) {
            currentFrame = frameCount - 1;
        } else if (pingPong && forward && !loop) {
            if (step == -1) fStop();
        } else if (pingPong && !forward && !loop) {
            // The index is -1 here, so adding 2 gives frame 1 for the way back up.
            step = -step;
            currentFrame += 2;
        } else if (!forward && !loop && !pingPong) {
            fStop();
        }
    }
    return 1;
}

// Fewer than eight fields change nothing; extra ones are logged and ignored. Text that is not a
// number reads as 0, which clears a flag.
void KC_ANIMATION::by_str(const std::string& text) {
    const std::vector<std::string> fields = fSplitFields(text);
    if (fields.size() != 8) {
        fLogf("strpoint.size()<<\"KC_ANIMATION::by_str\"= %dKC_ANIMATION::by_str", static_cast<int>(fields.size()));
        if (fields.size() < 8) return;
    }
    auto flag = [&](int i, uint8_t bit) {
        if (std::atoi(fields[i].c_str()) != 0)
            flags |= bit;
        else
            flags &= static_cast<uint8_t>(~bit);
    };
    flag(0, FORWARD);
    flag(1, PING_PONG);
    flag(2, LOOP);
    flag(3, MIRROR);
    frameCount = std::atoi(fields[6].c_str());
    speed = static_cast<float>(std::atof(fields[7].c_str()));
    fSetGrid(std::atoi(fields[4].c_str()), std::atoi(fields[5].c_str()));
}

}  // namespace KOR

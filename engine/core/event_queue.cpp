#include "engine/core/event_queue.h"

#include <string>

#include "engine/core/key_codes.h"
#include "engine/core/log.h"

namespace KOR {

bool KC_EVENT_QUEUE::fIsClick(int code) {
    code &= 0xFF;
    return code == KEY_LEFT_BUTTON || code == KEY_RIGHT_BUTTON || code == KEY_MIDDLE_BUTTON;
}

void KC_EVENT_QUEUE::fDrop(const KC_PLATFORM_EVENT& event) {
    // The text that follows a key press belongs to it.
    _textOwed = event.type == KC_PLATFORM_EVENT::KEY_DOWN;
    if (_burst) return;
    _burst = true;
    fLog("Input comes faster than the game takes it: clicks beyond " + std::to_string(MOST_CLICKS) +
         " waiting (and any event beyond " + std::to_string(MOST_EVENTS) + ") are dropped until it has caught up");
}

void KC_EVENT_QUEUE::fPush(const KC_PLATFORM_EVENT& event) {
    const bool full = fSize() >= MOST_EVENTS;
    const int code = event.code & 0xFF;
    switch (event.type) {
    case KC_PLATFORM_EVENT::MOUSE_MOVE:
    case KC_PLATFORM_EVENT::EXPOSED:
    case KC_PLATFORM_EVENT::HIDDEN:
        // Only the latest of a run counts: where the mouse is now, whether the window shows now.
        if (!events.empty() && events.back().type == event.type) {
            events.back() = event;
            return;
        }
        break;
    case KC_PLATFORM_EVENT::KEY_DOWN: {
        const bool repeat = _down[code];
        if (_owed[code] || full || (fIsClick(code) && !repeat && _clicksWaiting >= MOST_CLICKS)) {
            // A press goes with its release; the repeats of a key that waits pressed owe nothing.
            if (!repeat) _owed[code] = true;
            return fDrop(event);
        }
        _down[code] = true;
        if (fIsClick(code)) ++_clicksWaiting;
        break;
    }
    case KC_PLATFORM_EVENT::KEY_UP:
        if (_owed[code]) {
            _owed[code] = false;
            _textOwed = false;
            return;
        }
        // Always kept: the key's press waits in the queue or was taken already.
        _down[code] = false;
        break;
    case KC_PLATFORM_EVENT::TEXT:
        if (_textOwed || full) return fDrop(KC_PLATFORM_EVENT{KC_PLATFORM_EVENT::TEXT});
        break;
    default: break;
    }
    _textOwed = false;
    events.push_back(event);
}

void KC_EVENT_QUEUE::fPop() {
    const KC_PLATFORM_EVENT& front = events.front();
    if (front.type == KC_PLATFORM_EVENT::KEY_DOWN && fIsClick(front.code) && _clicksWaiting > 0) --_clicksWaiting;
    events.pop_front();
    if (events.empty()) _burst = false;
}

}  // namespace KOR

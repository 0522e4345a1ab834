#pragma once
// The window events that have arrived but that the input has not taken yet, in their order. The
// message pump moves everything the platform holds here at every update, so the platform's own queue
// never grows; the input then takes what one update can take (see KC_INPUT::fCanTake). What may
// wait is bounded, so a flood of input costs neither memory nor time: runs of mouse motion merge
// into the latest position, clicks beyond MOST_CLICKS waiting are dropped (one log line per burst),
// and beyond MOST_EVENTS anything but a release of a key that waits pressed is dropped. A key is
// never left held by a drop: the release of a dropped press is dropped with it.
#include <deque>

#include "engine/platform/platform.h"

namespace KOR {

class KC_EVENT_QUEUE {
public:
    // A click takes two updates (pressed in one, released in the next): eight wait about a quarter
    // of a second at 60 updates a second.
    static constexpr int MOST_CLICKS = 8;
    static constexpr int MOST_EVENTS = 512;

    // Appends an event that came, or merges or drops it as above.
    void fPush(const KC_PLATFORM_EVENT& event);
    bool fEmpty() const { return events.empty(); }
    // The oldest event; only while not empty. The input may change it (the rest of a text taken in part).
    KC_PLATFORM_EVENT& fFront() { return events.front(); }
    void fPop();
    int fSize() const { return static_cast<int>(events.size()); }

private:
    static bool fIsClick(int code);
    void fDrop(const KC_PLATFORM_EVENT& event);

    std::deque<KC_PLATFORM_EVENT> events;
    int _clicksWaiting = 0;   // presses of a mouse button in events
    bool _burst = false;      // clicks are being dropped; ends once no click waits
    bool _down[256] = {};     // the key's last event kept was a press
    bool _owed[256] = {};     // a press of the key was dropped: its repeats and its release go too
    bool _textOwed = false;   // the text of a dropped key press goes too
};

}  // namespace KOR

#pragma once
// The keyboard's way round a screen, and a game controller's (its D-pad is the arrows, its A button
// Enter): every update the screen declares what can take the focus, in Tab order, and the order
// does the rest. Tab and Shift+Tab step through the entries; an arrow moves to the nearest entry
// that way; Enter or Space clicks the focused button as the mouse would while its focus shows (and
// the key is used up, so the screen's own Enter does not answer as well), or reports the activation
// of an entry that is not a button (fActivated); on a slider or a text entry, or with no focus
// shown, they are left to the screen (its OK). The ring round the focused entry shows while the
// keys are in use or the pointer rests on it: the focus follows the mouse onto whatever it points
// at. Entries are lent by the screen for the update and the draw that follow; the ring's pictures
// are the game's.
#include <vector>

#include "engine/core/key_codes.h"
#include "engine/gui/hit_shape.h"

class MAHJONG_SLIDER;

namespace KOR {

class KC_BUTTON_MACHINE;
class KC_GUI_LINEBOX;
class KC_SPRITE;
struct KC_TEXTURE;

// What an entry keeps of the keys while it has the focus.
enum KC_FOCUS_KEYS : int {
    FOCUS_LEFT_RIGHT = 1,  // Left and Right are its own (a slider, a text entry); Up and Down move on
    FOCUS_ARROWS = 2,      // all four arrows are its own (the board's tile cursor); Tab moves on
    FOCUS_TYPES = 4,       // it takes typing: Space is a character there, and Enter is the screen's
    FOCUS_NO_RING = 8,     // it shows its focus itself
};

struct KC_FOCUS_ENTRY {
    const void* id = nullptr;  // the same thing keeps the focus from one update to the next
    KC_HIT_SHAPE shape;        // where it is: the ring goes round it, the mouse and the arrows find it there
    KC_BUTTON_MACHINE* button = nullptr;
    MAHJONG_SLIDER* slider = nullptr;
    KC_GUI_LINEBOX* text = nullptr;
    int keys = 0;  // KC_FOCUS_KEYS
    // Where the shape stood when the entry was declared: the draw goes by it, since a screen may
    // let its entries go during its update (a row deleted, a store seat rebuilt).
    float x = 0.0f, y = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f;
    bool round = false;
};

class KC_FOCUS_ORDER {
public:
    // How far the ring stands outside an entry, in pixels.
    static constexpr float RING_MARGIN = 6.0f;
    // A slider moves this share of its travel per Left or Right.
    static constexpr float SLIDER_STEP = 0.05f;

    KC_FOCUS_ORDER() = default;
    ~KC_FOCUS_ORDER();
    KC_FOCUS_ORDER(const KC_FOCUS_ORDER&) = delete;
    KC_FOCUS_ORDER& operator=(const KC_FOCUS_ORDER&) = delete;

    // The ring's pictures (not owned): a frame drawn round rectangles, its corners `corner` pixels
    // square and kept whole while the sides stretch, and a ring drawn round circles.
    void fSetRing(KC_TEXTURE* frame, int corner, KC_TEXTURE* round);

    // Declaring, in every update before the screen reads its keys: fBegin, the entries in Tab
    // order, then fUpdate. An update that declares nothing leaves the keys alone.
    void fBegin();
    void fAdd(KC_BUTTON_MACHINE& button);
    void fAdd(MAHJONG_SLIDER& slider);
    void fAdd(KC_GUI_LINEBOX& text);
    void fAdd(const KC_FOCUS_ENTRY& entry);
    // The entry the keys start on when the focus is nowhere on this screen (the first otherwise).
    void fPrefer(const void* id) { _preferred = id; }
    // Reads the keys and the mouse for the entries declared.
    void fUpdate();
    // The ring round the focused entry while it shows.
    void fDraw();

    // True in the update in which Enter or Space activated the entry.
    bool fActivated(const void* id) const { return id && id == _activated; }
    bool fFocused(const void* id) const { return id && id == focused; }
    // Whether the ring shows now.
    bool fRingShown() const;
    // Gives the focus to the entry (when declared), as the keys would.
    void fFocus(const void* id);
    // Moves the focus to the nearest entry in the direction, as an arrow does: for an entry that
    // keeps the arrows and has nowhere to go with one (the tile cursor at the board's edge). False
    // when there is none that way.
    bool fStep(KC_DIRECTION direction);

    const void* focused = nullptr;
    // The window's size: the ring of a control at its edge is drawn inside it (0: no limit).
    float windowWidth = 0.0f, windowHeight = 0.0f;
    // Process-wide: the keys (or a controller) were used last, not the mouse. While they are, a
    // screen that comes up shows the ring on its first entry at once.
    static bool keysInUse;

private:
    const KC_FOCUS_ENTRY* fFind(const void* id) const;
    const KC_FOCUS_ENTRY* fPreferred() const;
    // The entry nearest to from in direction (dx, dy), measured between centres; null when none.
    const KC_FOCUS_ENTRY* fNearest(const KC_FOCUS_ENTRY& from, float dx, float dy) const;
    void fMoveTo(const KC_FOCUS_ENTRY* entry);
    void fFollowMouse();
    bool fTakeKeys(const KC_FOCUS_ENTRY& entry);
    // Whether the entry's focus shows (by the ring or by itself): the keys are in use or the pointer
    // rests on it.
    bool fShowsFocus(const KC_FOCUS_ENTRY& entry) const;
    void fDrawFrame(float left, float top, float right, float bottom);

    std::vector<KC_FOCUS_ENTRY> _entries;
    const void* _preferred = nullptr;
    const void* _activated = nullptr;
    KC_BUTTON_MACHINE* _keyed = nullptr;  // clicked by a key in the last update
    KC_SPRITE* _frame = nullptr;          // owned, on the game's picture
    KC_SPRITE* _round = nullptr;
    float _corner = 0.0f;
};

}  // namespace KOR

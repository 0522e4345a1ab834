#include "engine/gui/focus_order.h"

#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/gui/button_machine.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/math/transform.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace KOR {

bool KC_FOCUS_ORDER::keysInUse = false;

namespace {

// Whether the point lies inside the entry's box as it was declared.
bool fInside(const KC_FOCUS_ENTRY& entry, int px, int py) {
    const float dx = static_cast<float>(px) - entry.x, dy = static_cast<float>(py) - entry.y;
    if (entry.round) return std::hypot(dx, dy) < entry.halfWidth;
    return std::fabs(dx) < entry.halfWidth && std::fabs(dy) < entry.halfHeight;
}


void fConsumeDirection(KC_INPUT& input, KC_DIRECTION direction) {
    static constexpr int CODES[][2] = {
        {0, 0}, {KEY_LEFT, KEY_PAD_LEFT}, {KEY_UP, KEY_PAD_UP}, {KEY_RIGHT, KEY_PAD_RIGHT}, {KEY_DOWN, KEY_PAD_DOWN}};
    for (int code : CODES[direction])
        if (code && input.fPressedOrRepeated(code)) input.fConsume(code);
}

}  // namespace

KC_FOCUS_ORDER::~KC_FOCUS_ORDER() {
    delete _frame;
    delete _round;
}

void KC_FOCUS_ORDER::fSetRing(KC_TEXTURE* frame, int corner, KC_TEXTURE* round) {
    delete _frame;
    delete _round;
    _frame = frame ? new KC_SPRITE(frame) : nullptr;
    _round = round ? new KC_SPRITE(round) : nullptr;
    if (_frame) _frame->fSetPivot(1);
    if (_round) _round->fSetPivot(0);
    _corner = static_cast<float>(corner);
}

void KC_FOCUS_ORDER::fBegin() {
    _entries.clear();
    _preferred = nullptr;
}

void KC_FOCUS_ORDER::fAdd(KC_BUTTON_MACHINE& button) {
    KC_FOCUS_ENTRY entry;
    entry.id = &button;
    entry.shape = button.shape;
    entry.button = &button;
    fAdd(entry);
}

void KC_FOCUS_ORDER::fAdd(MAHJONG_SLIDER& slider) {
    KC_FOCUS_ENTRY entry;
    entry.id = &slider;
    const float height = std::max(static_cast<float>(slider.bar->height), static_cast<float>(slider.runner->height));
    entry.shape =
        KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &slider.bar->node, static_cast<float>(slider.bar->width), height};
    entry.slider = &slider;
    entry.keys = FOCUS_LEFT_RIGHT;
    fAdd(entry);
}

void KC_FOCUS_ORDER::fAdd(KC_GUI_LINEBOX& text) {
    KC_FOCUS_ENTRY entry;
    entry.id = &text;
    entry.shape = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &text.node, static_cast<float>(text.background->width),
                               static_cast<float>(text.background->height)};
    entry.text = &text;
    entry.keys = FOCUS_LEFT_RIGHT | FOCUS_TYPES;
    fAdd(entry);
}

void KC_FOCUS_ORDER::fAdd(const KC_FOCUS_ENTRY& entry) {
    if (!entry.id || !entry.shape.node) return;
    KC_FOCUS_ENTRY& added = _entries.emplace_back(entry);
    const KC_TRANSFORM world = entry.shape.node->fGetWorld();
    added.x = world.position.x;
    added.y = world.position.y;
    added.round = entry.shape.kind == KC_HIT_SHAPE::CIRCLE;
    added.halfWidth = added.round ? entry.shape.width : entry.shape.width * std::fabs(world.scale.x) / 2.0f;
    added.halfHeight = added.round ? entry.shape.width : entry.shape.height * std::fabs(world.scale.y) / 2.0f;
}

const KC_FOCUS_ENTRY* KC_FOCUS_ORDER::fFind(const void* id) const {
    for (const KC_FOCUS_ENTRY& entry : _entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

const KC_FOCUS_ENTRY* KC_FOCUS_ORDER::fPreferred() const {
    const KC_FOCUS_ENTRY* preferred = fFind(_preferred);
    return preferred ? preferred : _entries.empty() ? nullptr : &_entries.front();
}

void KC_FOCUS_ORDER::fFocus(const void* id) {
    if (const KC_FOCUS_ENTRY* entry = fFind(id)) fMoveTo(entry);
}

void KC_FOCUS_ORDER::fMoveTo(const KC_FOCUS_ENTRY* entry) {
    focused = entry ? entry->id : nullptr;
    if (!entry) return;
    // A text entry the keys move to has the keyboard, and gives it up when they move on.
    for (const KC_FOCUS_ENTRY& e : _entries)
        if (e.text) e.text->hot = e.id == focused;
}

const KC_FOCUS_ENTRY* KC_FOCUS_ORDER::fNearest(const KC_FOCUS_ENTRY& from, float dx, float dy) const {
    const KC_FOCUS_ENTRY* best = nullptr;
    float bestScore = 0.0f;
    for (const KC_FOCUS_ENTRY& entry : _entries) {
        if (&entry == &from) continue;
        const float vx = entry.x - from.x, vy = entry.y - from.y;
        const float along = vx * dx + vy * dy, across = std::fabs(vx * dy - vy * dx);
        if (along <= 1.0f) continue;
        // Measured to the entry's near side, so that a large one (the board) is as near as it looks;
        // straight ahead beats the same distance off to the side.
        const float halfAlong = std::fabs(dx) * entry.halfWidth + std::fabs(dy) * entry.halfHeight;
        const float halfAcross = std::fabs(dy) * entry.halfWidth + std::fabs(dx) * entry.halfHeight;
        const float score = std::max(0.0f, along - halfAlong) + 2.0f * std::max(0.0f, across - halfAcross);
        if (!best || score < bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    return best;
}

void KC_FOCUS_ORDER::fFollowMouse() {
    const int x = gInput->mouse.x, y = gInput->mouse.y;
    const bool moved = x != gInput->mouse.previousX || y != gInput->mouse.previousY;
    if (!moved && !gInput->fPressed(KEY_LEFT_BUTTON)) return;
    keysInUse = false;
    for (const KC_FOCUS_ENTRY& entry : _entries)
        if (fInside(entry, x, y)) {
            // Pointing does not take the keyboard from a text entry: only a click there does.
            focused = entry.id;
            return;
        }
}

bool KC_FOCUS_ORDER::fTakeKeys(const KC_FOCUS_ENTRY& entry) {
    KC_INPUT& input = *gInput;
    const bool types = entry.keys & FOCUS_TYPES;
    // The keyboard's direction and the D-pad's, apart: a text entry keeps the D-pad for its letters.
    const KC_DIRECTION keyboard = input.fDirectionPressed(true, false), pad = input.fDirectionPressed(false, true);
    const bool tab = input.fPressedOrRepeated(KEY_TAB);
    // Enter and Space are a slider's or a text entry's screen's (its OK); they click anything else,
    // but only while the focus shows what they press: the mouse having left it, they are the screen's.
    const bool clicks = !types && !entry.slider && fShowsFocus(entry);
    const bool enter = input.fReleased(KEY_ENTER) && clicks;
    const bool space = input.fReleased(KEY_SPACE) && clicks;
    if (!tab && !enter && !space && keyboard == DIRECTION_NONE && pad == DIRECTION_NONE) return false;
    keysInUse = true;
    if (tab) {
        input.fConsume(KEY_TAB);
        const size_t n = _entries.size();
        const size_t at = static_cast<size_t>(&entry - _entries.data());
        fMoveTo(&_entries[input.fHeld(KEY_SHIFT) ? (at + n - 1) % n : (at + 1) % n]);
        return true;
    }
    if (enter || space) {
        input.fConsume(enter ? KEY_ENTER : KEY_SPACE);
        _activated = entry.id;
        if (entry.button && entry.button->fTakesClicks()) {
            entry.button->keyClicked = true;
            _keyed = entry.button;
        }
        return true;
    }
    // A text entry keeps the D-pad for its letters; the keyboard's Up and Down still move on.
    const KC_DIRECTION direction = keyboard != DIRECTION_NONE ? keyboard : types ? DIRECTION_NONE : pad;
    if (direction == DIRECTION_NONE || (entry.keys & FOCUS_ARROWS)) return false;
    const bool sideways = direction == DIRECTION_LEFT || direction == DIRECTION_RIGHT;
    if (sideways && (entry.keys & FOCUS_LEFT_RIGHT)) {
        if (entry.slider) {
            entry.slider->fStepByKey(direction == DIRECTION_LEFT ? -SLIDER_STEP : SLIDER_STEP);
            fConsumeDirection(input, direction);
        }
        return true;
    }
    fStep(direction);
    fConsumeDirection(input, direction);
    return true;
}

bool KC_FOCUS_ORDER::fStep(KC_DIRECTION direction) {
    static constexpr float STEPS[][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const KC_FOCUS_ENTRY* from = fFind(focused);
    const KC_FOCUS_ENTRY* next =
        from && direction != DIRECTION_NONE ? fNearest(*from, STEPS[direction][0], STEPS[direction][1]) : nullptr;
    if (next) fMoveTo(next);
    return next != nullptr;
}

void KC_FOCUS_ORDER::fUpdate() {
    _activated = nullptr;
    // A key's click that nobody took in its update is not kept for a later one.
    if (_keyed && fFind(_keyed)) _keyed->keyClicked = false;
    _keyed = nullptr;
    if (!gInput || _entries.empty()) return;
    fFollowMouse();
    const KC_FOCUS_ENTRY* current = fFind(focused);
    if (!current) {
        // A screen that comes up while the keys are in use shows where they start.
        fMoveTo(keysInUse ? fPreferred() : nullptr);
        current = fFind(focused);
        if (!current) {
            // The first key only shows the ring; the next ones move it.
            const bool any = gInput->fPressedOrRepeated(KEY_TAB) || gInput->fDirectionPressed() != DIRECTION_NONE;
            if (!any) return;
            keysInUse = true;
            fMoveTo(fPreferred());
            gInput->fConsume(KEY_TAB);
            return;
        }
    }
    fTakeKeys(*current);
}

bool KC_FOCUS_ORDER::fShowsFocus(const KC_FOCUS_ENTRY& entry) const {
    return keysInUse || (gInput && fInside(entry, gInput->mouse.x, gInput->mouse.y));
}

bool KC_FOCUS_ORDER::fRingShown() const {
    const KC_FOCUS_ENTRY* entry = fFind(focused);
    return entry && !(entry->keys & FOCUS_NO_RING) && fShowsFocus(*entry);
}

void KC_FOCUS_ORDER::fDrawFrame(float left, float top, float right, float bottom) {
    const float c = _corner;
    const float w = right - left, h = bottom - top;
    if (!_frame || !_frame->texture || w < 2.0f * c || h < 2.0f * c) return;
    const float side = static_cast<float>(_frame->texture->size.x);
    const float u = c / side;
    // Eight pieces: the corners whole, the sides stretched between them.
    const float xs[3] = {left, left + c, right - c}, ws[3] = {c, w - 2.0f * c, c};
    const float ys[3] = {top, top + c, bottom - c}, hs[3] = {c, h - 2.0f * c, c};
    const float us[4] = {0.0f, u, 1.0f - u, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            _frame->fDrawPart(xs[column], ys[row], us[column], us[row], us[column + 1], us[row + 1], ws[column],
                              hs[row]);
        }
}

void KC_FOCUS_ORDER::fDraw() {
    if (!fRingShown()) return;
    const KC_FOCUS_ENTRY& entry = *fFind(focused);
    const float m = RING_MARGIN;
    if (entry.round && _round) {
        const float side = 2.0f * (entry.halfWidth + m);
        _round->fSetSize(side, side);
        _round->fSetPivot(0);
        _round->fDrawAt(entry.x, entry.y);
        return;
    }
    float left = entry.x - entry.halfWidth - m, top = entry.y - entry.halfHeight - m;
    float right = entry.x + entry.halfWidth + m, bottom = entry.y + entry.halfHeight + m;
    // A control at the window's edge keeps the whole ring: that side is drawn just inside.
    if (windowWidth > 0.0f) left = std::max(left, 0.0f), right = std::min(right, windowWidth);
    if (windowHeight > 0.0f) top = std::max(top, 0.0f), bottom = std::min(bottom, windowHeight);
    fDrawFrame(left, top, right, bottom);
}

}  // namespace KOR

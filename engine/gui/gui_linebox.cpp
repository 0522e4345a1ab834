/*
 * A one-line text entry: a click in its area makes it hot, and while hot it edits the text at a
 * blinking caret from the keyboard or a controller's D-pad. Each update ages the refusal tint,
 * settles the focus, blinks the caret and then edits, so a refusal raised by an edit is seen in
 * that same update. Text that would pass the length limit or the area's width is not taken. Three
 * nested nodes place it: the widget, its inset area, and the text anchor within that area.
 */
#include "engine/gui/gui_linebox.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"

namespace KOR {

namespace {

// The characters a game controller's D-pad steps through in an entry, in the order it steps; those
// the font cannot draw are passed over.
constexpr std::u16string_view PAD_LETTERS =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
    u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

}  // namespace

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int id, KC_TEXTURE* backgroundTexture, KC_FONT* font)
    : KC_GUI_OBJECT(id), font(font), background(new KC_SPRITE(backgroundTexture, &node)) {
    kind = GUI_KIND_LINEBOX;
    background->fSetPivot(0);
    areaNode.parent = &node;
    textNode.parent = &areaNode;
    area = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &areaNode, 0, 0};
    // Needs the background and both nodes set up, since it sizes the area from the one and
    // positions the others.
    fSetInset(4);
}

KC_GUI_LINEBOX::~KC_GUI_LINEBOX() {
    // The texture is reached through the sprite, so it is handed back before the sprite is
    // deleted.
    fReleaseTexture(background->texture);
    delete background;
}

int KC_GUI_LINEBOX::fTextWidth() const { return font ? font->fLineWidthExactW(text.c_str()) : 0; }

// A text too long or too wide is dropped whole, without a tint, and the old text and caret stay.
// Without a font only the length is tested.
void KC_GUI_LINEBOX::fSetText(const std::u16string& newText) {
    if (static_cast<long long>(newText.size()) >= maxLength) return;
    if (font && font->fLineWidthExactW(newText.c_str()) >= area.width) return;
    text = newText;
    caret = static_cast<int>(text.size());
}

// Folds the codes into three: 7 anchors the text at the area's left edge, 8 at its right, 0 at its
// centre. An unknown code changes nothing.
void KC_GUI_LINEBOX::fSetAlignment(int code) {
    const float halfSpacing = font ? font->tracking / 2.0f : 0.0f;
    switch (code) {
    case 1:
    case 3:
    case 7:
        alignment = 7;
        textNode.fSetPosition(-area.width / 2 + halfSpacing, 0);
        break;
    case 2:
    case 4:
    case 8:
        alignment = 8;
        textNode.fSetPosition(area.width / 2 - halfSpacing, 0);
        break;
    case 0:
    case 5:
    case 6:
        alignment = 0;
        textNode.fSetPosition(0, 0);
        break;
    default: break;
    }
}

void KC_GUI_LINEBOX::fSetInset(int left, int top, int right, int bottom) {
    area.width = static_cast<float>(background->width - left - right);
    area.height = static_cast<float>(background->height - top - bottom);
    areaNode.pivot = {area.width / 2, area.height / 2, 0};
    // Unequal insets shift the area's centre: left 10 and right 4 move it 3 to the right.
    areaNode.fSetPosition((left - right) / 2.0f, (top - bottom) / 2.0f);
    // The anchor depends on the area's width, so it is placed again after every resize.
    fSetAlignment(alignment);
}

// Infinity while not hot, because the countdown runs only with the focus.
float KC_GUI_LINEBOX::fNextBlinkIn() const {
    return hot ? std::max(0.0f, blinkCountdown) : std::numeric_limits<float>::infinity();
}

void KC_GUI_LINEBOX::fSetBlinkPeriod(float seconds) {
    blinkPeriod = seconds;
    fResetBlink();
}

void KC_GUI_LINEBOX::fResetBlink() {
    blinkCountdown = blinkPeriod;
    caretShown = true;
}

int KC_GUI_LINEBOX::fUpdate() {
    event = GUI_EVENT_NONE;
    refusal.fUpdate(gFrameDelta);
    int taken = 0;
    if (fWentDown(KEY_LEFT_BUTTON)) {
        // Tested against the inset area, so a press on the border around it also gives up the
        // focus.
        if (!area.fHit(fMouseX(), fMouseY())) {
            hot = false;
            caretShown = false;
            return 0;
        }
        hot = true;
        event = GUI_EVENT_PRESS;
        taken = 1;
    }
    if (!hot) return taken;
    blinkCountdown -= gFrameDelta;
    if (blinkCountdown <= 0.0f) {
        // Starts a full period again, so a long frame flips the caret once, however many periods
        // it spans.
        blinkCountdown = blinkPeriod;
        caretShown = !caretShown;
    }
    fEdit();
    return taken;
}

void KC_GUI_LINEBOX::fEdit() {
    if (!gInput) return;
    if (gInput->lastKey != 0) fResetBlink();
    const int length = static_cast<int>(text.size());
    // The edits below index and erase at the caret, so it must lie within 0..length first.
    caret = std::min(std::max(caret, 0), length);
    if ((fWentDown(KEY_LEFT) || gInput->fPressedOrRepeated(KEY_PAD_LEFT)) && caret > 0) --caret;
    if ((fWentDown(KEY_RIGHT) || gInput->fPressedOrRepeated(KEY_PAD_RIGHT)) && caret < length) ++caret;
    if (gInput->fPressedOrRepeated(KEY_PAD_UP)) fStepLetter(1);
    if (gInput->fPressedOrRepeated(KEY_PAD_DOWN)) fStepLetter(-1);
    if ((fWentDown(KEY_BACKSPACE) || fWentDown(KEY_PAD_X)) && caret > 0) text.erase(static_cast<size_t>(--caret), 1);
    // Reads the size afresh, since the steps above may have lengthened or shortened the text.
    if (fWentDown(KEY_DELETE) && caret < static_cast<int>(text.size())) text.erase(static_cast<size_t>(caret), 1);
    if (!KC_INPUT::fIsSpecialKey(gInput->lastKey) && gInput->typed[0] != 0) fInsertTyped();
}

bool KC_GUI_LINEBOX::fFits(const std::u16string& candidate) const {
    return static_cast<long long>(candidate.size()) <= maxLength &&
           (!font || font->fLineWidthExactW(candidate.c_str()) + 2 * font->tracking < area.width);
}

void KC_GUI_LINEBOX::fStepLetter(int step) {
    if (!font) return;
    const int count = static_cast<int>(PAD_LETTERS.size());
    const bool atEnd = caret >= static_cast<int>(text.size());
    // From the letter under the caret; at the end a new letter comes in, the first or the last.
    size_t found = atEnd ? std::u16string_view::npos : PAD_LETTERS.find(text[static_cast<size_t>(caret)]);
    // With no letter to start from, the index begins just outside the list: stepping up from -1
    // gives the first letter, stepping down from count gives the last.
    int index = found != std::u16string_view::npos ? static_cast<int>(found) : step > 0 ? -1 : count;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps a step down from 0 from going negative: -1 becomes count - 1.
        index = ((index + step) % count + count) % count;
        const char16_t letter = PAD_LETTERS[static_cast<size_t>(index)];
        const KC_GLYPH* glyph = font->fFindGlyph(letter);
        if (!glyph || (glyph->width <= 0 && letter != u' ')) continue;
        std::u16string candidate = text;
        if (atEnd)
            candidate.push_back(letter);
        else
            candidate[static_cast<size_t>(caret)] = letter;
        if (!fFits(candidate)) {
            // A new letter without room is refused at once, while a replacement that is too wide
            // is passed over for the next letter.
            if (atEnd) return refusal.fRefuse();
            continue;
        }
        // The caret stays on the letter, which the next step changes again.
        text = candidate;
        return;
    }
}

// With an area 100 wide, a glyph of 9 and tracking of 1, a text 79 wide still takes the character
// (79 + 20 = 99), and one 80 wide refuses it.
void KC_GUI_LINEBOX::fInsertTyped() {
    const char16_t typed = gInput->typed[0];
    if (!font) return;
    const KC_GLYPH* glyph = font->fFindGlyph(typed);
    // Room for this glyph and one more keeps the caret inside the area.
    if (static_cast<long long>(text.size()) >= maxLength || !glyph || glyph->width <= 0 ||
        fTextWidth() + 2 * (glyph->width + font->tracking) >= area.width) {
        refusal.fRefuse();
        return;
    }
    text.insert(static_cast<size_t>(caret), 1, typed);
    ++caret;
}

void KC_GUI_LINEBOX::fDraw() {
    const uint32_t usual = background->fGetCornerColor(0);
    background->fSetColor(refusal.fTint(usual));
    background->fDraw();
    // The usual colour is put back, or the next draw would tint a colour already tinted.
    background->fSetColor(usual);
    if (!font) return;
    const KC_TRANSFORM world = textNode.fGetWorld();
    const int width = fTextWidth();
    // The pen starts at the text's left end: a centred text 50 wide anchored at 200 starts at 175,
    // a right-aligned one at 150.
    float pen = world.position.x - (alignment == 8 ? width : alignment == 0 ? width / 2 : 0);
    const float y = world.position.y;
    float caretX = pen;
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<int>(i) == caret) caretX = pen;
        const int drawn = font->fDrawGlyph(text[i], pen, y);
        pen += static_cast<float>((drawn > 0 ? drawn : 0) + font->tracking);
    }
    // The loop sets the caret only before a character, so a caret at the end takes the final pen
    // position.
    if (caret >= static_cast<int>(text.size())) caretX = pen;
    if (caretShown) font->fDrawGlyph('|', caretX - 2, y);
}

}  // namespace KOR

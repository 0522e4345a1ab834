/*
 * Edits one line of text held as UTF-16 units, with a caret index and a pixel scroll derived from
 * the glyph widths. Each frame fUpdate handles the mouse first; a box that is hot then passes to
 * fEdit, which moves the caret, erases, steps through the undo states or lets fType insert what
 * was typed. Edits by key save the old state with fRemember before they touch the text. Drawing,
 * clicking and scrolling all measure with fAdvance, so the caret, the glyphs and the press
 * position agree. After a change of text, caret or size, fKeepCaretInSight has to bring scroll up
 * to date.
 */
#include "engine/gui/gui_textbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"

namespace KOR {

namespace {

bool fCtrlHeld() { return gInput && gInput->fKeyState(KEY_CTRL) > 0; }

}  // namespace

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, const char* fontFile, KC_TEXTURE* backgroundTexture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_TEXTBOX;
    _ownFont = std::make_unique<KC_FONT>();
    font = _ownFont.get();
    font->fInitFromFile(fontFile, FONT_BUFFER);
    fAttachBackground(backgroundTexture);
}

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, KC_FONT* givenFont, KC_TEXTURE* backgroundTexture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_TEXTBOX;
    if (!givenFont) {
        fLog("KC_GUI_TEXTBOX constructor ERROR");
        return;
    }
    font = givenFont;
    fAttachBackground(backgroundTexture);
}

KC_GUI_TEXTBOX::~KC_GUI_TEXTBOX() {
    if (background) {
        // The texture is handed back while the sprite that holds its pointer still exists. A
        // caller's font is left alone; only _ownFont goes with the box.
        fReleaseTexture(background->texture);
        delete background;
    }
}

// Takes the box's size from the sprite. The font has to be set before this call, because fMeasure
// derives the character limit from its line height.
void KC_GUI_TEXTBOX::fAttachBackground(KC_TEXTURE* texture) {
    background = new KC_SPRITE(texture, &node);
    background->fSetPivot(0);
    width = background->width;
    height = background->height;
    shape = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &node, static_cast<float>(width), static_cast<float>(height)};
    fMeasure();
}

// Without a fixed limit, maxChars is the inner width divided by the cell pitch: width 400 and
// marginRatio 20 leave 400 - 2 * 20 = 360, and a line height of 24 gives 15 characters. A pitch of
// zero or less gives 0, so nothing can be typed.
void KC_GUI_TEXTBOX::fMeasure() {
    cellWidth = font ? font->lineHeight : 0;
    if (_fixedLimit) return;
    const int pitch = cellWidth + extraSpacing;
    maxChars = pitch > 0 ? (width - 2 * (width / marginRatio)) / pitch : 0;
}

void KC_GUI_TEXTBOX::fSetMaxChars(int n) {
    _fixedLimit = n > 0;
    if (_fixedLimit) maxChars = n;
    fMeasure();
}

void KC_GUI_TEXTBOX::fSetSize(int newWidth, int newHeight) {
    if (newWidth) width = newWidth;
    if (newHeight) height = newHeight;
    fMeasure();
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
    fKeepCaretInSight();
    if (!background) return;
    background->fSetSize(static_cast<float>(width), static_cast<float>(height));
    background->fSetPivot(0);
}

// A character without a glyph still takes up tracking and extraSpacing. fDraw advances by this
// same value, which keeps the drawn text and the caret boundaries together.
int KC_GUI_TEXTBOX::fAdvance(char16_t c) const {
    const KC_GLYPH* glyph = font ? font->fFindGlyph(c) : nullptr;
    return (glyph ? glyph->width : 0) + (font ? font->tracking : 0) + extraSpacing;
}

float KC_GUI_TEXTBOX::fOffset(int i) const {
    float x = 0.0f;
    for (int k = 0; k < i && k < static_cast<int>(text.size()); ++k) x += static_cast<float>(fAdvance(text[k]));
    return x;
}

float KC_GUI_TEXTBOX::fInnerLeft() const {
    return node.fGetWorld().position.x - static_cast<float>(width / 2 - width / marginRatio);
}

float KC_GUI_TEXTBOX::fInnerRight() const {
    return node.fGetWorld().position.x + static_cast<float>(width / 2 - width / marginRatio);
}

float KC_GUI_TEXTBOX::fBoundaryX(int i) const { return fInnerLeft() + fOffset(i) - scroll; }

// Moves scroll as little as needed, then on to a glyph boundary. With an inner width of 360 and a
// caret glyph advancing 10, room is 350; 20 glyphs of 20 pixels with the caret at the end put it
// at 400, so scroll becomes 50 and is then rounded up to 60. Text that fits in the room gets
// scroll 0.
void KC_GUI_TEXTBOX::fKeepCaretInSight() {
    // The caret's own glyph stays inside the area too.
    const float room = static_cast<float>(2 * (width / 2 - width / marginRatio)) - static_cast<float>(fAdvance(u'|'));
    const float at = fOffset(caret);
    if (at - scroll > room) scroll = at - room;
    if (at < scroll) scroll = at;
    // After erasing, the text's end comes back into the area rather than leaving a gap.
    scroll = std::max(0.0f, std::min(scroll, fOffset(static_cast<int>(text.size())) - room));
    // Scrolled by whole letters: the first one shown starts at the margin, none is cut in two.
    for (int k = 0; scroll > 0.0f && k <= static_cast<int>(text.size()); ++k)
        if (fOffset(k) >= scroll) {
            scroll = fOffset(k);
            break;
        }
}

std::string KC_GUI_TEXTBOX::fGetTextNarrow() const { return fToUtf8(text); }

void KC_GUI_TEXTBOX::fSetText(const char* utf8) {
    const std::string given = utf8 ? utf8 : "";
    // The text is converted there and back: a result that differs from the input shows that the
    // bytes were not valid UTF-8.
    text = fToUtf16(given);
    if (fToUtf8(text) != given) {
        // Not UTF-8: each byte is one character, as narrow text was before.
        text.clear();
        // Through unsigned char the byte 0xE9 becomes 0x00E9; cast directly, a signed char would
        // be extended to 0xFFE9.
        for (char c : given) text += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    caret = static_cast<int>(text.size());
    _undo.clear();
    _redo.clear();
    fKeepCaretInSight();
}

// Adds at the end without moving the caret or saving an undo state; a full box drops the character
// without the visible refusal.
void KC_GUI_TEXTBOX::fAppend(char16_t c) {
    if (static_cast<int>(text.size()) < maxChars) text += c;
}

void KC_GUI_TEXTBOX::fClear() {
    text.clear();
    caret = 0;
    scroll = 0.0f;
}

void KC_GUI_TEXTBOX::fTrimRight() {
    while (!text.empty() && text.back() == u' ') text.pop_back();
    // The caret may have stood among the spaces removed: "ab" with two spaces and caret 4 ends
    // with caret 2.
    caret = std::min(caret, static_cast<int>(text.size()));
    fKeepCaretInSight();
}

// Backspace lowers the caret first and erases at the new index, so caret 3 removes character 2. At
// either end of the text there is nothing to erase and the text stays as it is.
void KC_GUI_TEXTBOX::fDelete(bool backwards) {
    if (backwards) {
        if (caret > 0) text.erase(static_cast<size_t>(--caret), 1);
    } else if (caret < static_cast<int>(text.size())) {
        text.erase(static_cast<size_t>(caret), 1);
    }
    fKeepCaretInSight();
}

int KC_GUI_TEXTBOX::fReloadFont(const char* fontFile) {
    // Loaded into a separate object, so that a failure leaves the font in use untouched.
    auto made = std::make_unique<KC_FONT>();
    if (!fontFile || made->fInitFromFile(fontFile, FONT_BUFFER) != 0 || made->glyphCount == 0) {
        fLog("Error loading font.");
        return -1;
    }
    // Taken before the move, which empties made. The assignment below destroys a font the box made
    // earlier, and by then font no longer points to it.
    font = made.get();
    _ownFont = std::move(made);
    fMeasure();
    return 0;
}

// Has to run before the text changes, since it saves the state to go back to. Beyond UNDO_STEPS
// the oldest state is dropped, and a new edit ends the chance to redo.
void KC_GUI_TEXTBOX::fRemember() {
    _undo.push_back({text, caret});
    if (_undo.size() > UNDO_STEPS) _undo.erase(_undo.begin());
    _redo.clear();
}

// Serves both directions: the present state goes onto the other stack before the saved one
// replaces it, so undo and redo are the same step with the stacks swapped.
void KC_GUI_TEXTBOX::fStep(std::vector<STATE>& from, std::vector<STATE>& to) {
    if (from.empty()) return;
    to.push_back({text, caret});
    text = from.back().text;
    caret = from.back().caret;
    from.pop_back();
    fKeepCaretInSight();
}

int KC_GUI_TEXTBOX::fUpdate() {
    event = GUI_EVENT_NONE;
    refusal.fUpdate(gFrameDelta);
    // The caret is shown for the first half of each cycle. Setting the timer to 0 after a press or
    // an edit therefore keeps it visible while the user works.
    blinkTimer += gFrameDelta;
    if (blinkTimer >= 1.0f) blinkTimer = 0.0f;
    caretShown = blinkTimer < 0.5f;

    const bool over = shape.fHit(fMouseX(), fMouseY());
    if (over && fWentDown(KEY_LEFT_BUTTON)) {
        hot = true;
        event = GUI_EVENT_PRESS;
        // The boundary between glyphs nearest the pointer.
        const float x = static_cast<float>(fMouseX());
        int best = 0;
        // The comparison is strict, so a tie keeps the boundary further left: with boundaries at
        // 100, 110 and 130, a press at 122 gives 2, and one at 120 gives 1.
        for (int i = 1; i <= static_cast<int>(text.size()); ++i)
            if (std::fabs(fBoundaryX(i) - x) < std::fabs(fBoundaryX(best) - x)) best = i;
        caret = best;
        blinkTimer = 0.0f;
        return 1;
    }
    if (over && fWentUp(KEY_LEFT_BUTTON) && hot) {
        event = GUI_EVENT_CLICK;
        return 1;
    }
    if (!over && fWentDown(KEY_LEFT_BUTTON)) {
        hot = false;
        return 0;
    }
    // Only the box that has the keyboard edits: the editor shows several at once.
    if (hot) fEdit();
    return 0;
}

void KC_GUI_TEXTBOX::fEdit() {
    if (!gInput) return;
    const int length = static_cast<int>(text.size());
    // Let go of the keyboard on the release, so that the key's press is not seen by the screen
    // behind as well.
    if (fWentUp(KEY_ENTER) || fWentUp(KEY_ESCAPE)) {
        hot = false;
        return;
    }
    // Returns whether or not a shortcut was pressed, so that the letter of a Ctrl combination is
    // not typed into the text.
    if (fCtrlHeld()) {
        if (fWentDown('Z')) fStep(_undo, _redo);
        if (fWentDown('Y')) fStep(_redo, _undo);
        return;
    }
    const int before = caret;
    if (fWentDown(KEY_RIGHT) && caret < length && caret < maxChars) ++caret;
    if (fWentDown(KEY_LEFT) && caret > 0) --caret;
    if (fWentDown(KEY_HOME)) caret = 0;
    if (fWentDown(KEY_END)) caret = length;
    if (fWentDown(KEY_BACKSPACE) && caret > 0) {
        fRemember();
        fDelete(true);
    }
    // Reads the size afresh instead of using length, as Backspace may have shortened the text in
    // this same frame.
    if (fWentDown(KEY_DELETE) && caret < static_cast<int>(text.size())) {
        fRemember();
        fDelete(false);
    }
    if (caret != before) blinkTimer = 0.0f;
    // Text may come with a key press or on its own (an input method, a compose key).
    if (!KC_INPUT::fIsSpecialKey(gInput->lastKey) && !fWentDown(KEY_LEFT_BUTTON) && !fWentDown(KEY_RIGHT_BUTTON) &&
        gInput->typed[0] != 0)
        fType();
    fKeepCaretInSight();
}

void KC_GUI_TEXTBOX::fType() {
    const char16_t* typed = gInput->typed;
    fRemember();
    const std::u16string was = text;
    if (typed[0] == u'.' && typed[1] == u' ' && static_cast<int>(text.size()) < maxChars) {
        // A key that types ". " at once takes back the two characters before the caret first.
        fLog("del elemtn");
        // With "abcd" and the caret at 4, the two calls leave "ab" and the loop below makes it
        // "ab. ". The state was saved before them, so one Ctrl+Z brings "abcd" back.
        fDelete(true);
        fDelete(true);
    }
    for (int i = 0; i < 6; ++i) {
        if (typed[i] == 0) continue;
        const KC_GLYPH* glyph = font ? font->fFindGlyph(typed[i]) : nullptr;
        // The limit is tested for each character, so input of several can go in partly: with room
        // for one, the first is inserted and the second refused. A refusal does not stop the loop.
        if (static_cast<int>(text.size()) >= maxChars || !glyph || glyph->width <= 0) {
            refusal.fRefuse();
            continue;
        }
        text.insert(static_cast<size_t>(caret), 1, typed[i]);
        ++caret;
    }
    blinkTimer = 0.0f;
    // A refused key leaves nothing to take back.
    if (text == was) _undo.pop_back();
}

void KC_GUI_TEXTBOX::fDraw() {
    if (!background || !font) return;
    // The tint is put on for this one draw and the usual colour restored, so that the next frame
    // does not start from a tinted colour.
    const uint32_t usual = background->fGetCornerColor(0);
    background->fSetColor(refusal.fTint(usual));
    background->fDraw();
    background->fSetColor(usual);
    const KC_TRANSFORM world = node.fGetWorld();
    // The font may be the caller's and in use elsewhere, so its alignment is put back at the end.
    const int previousAlignment = font->alignment;
    font->fSetAlignment(1);
    // A glyph is drawn with the font's pivot on the point given: the point is moved by it so that
    // the glyph's left edge lands on the boundary.
    const float pivot = font->fGlyphPivotX();
    const float left = fInnerLeft(), right = fInnerRight();
    float pen = left - scroll;
    for (char16_t c : text) {
        const KC_GLYPH* glyph = font->fFindGlyph(c);
        // A glyph has to fit whole, with half a pixel of slack for rounding: with right at 380,
        // one 12 wide at 372 ends at 384 and is left out. The pen advances over it all the same.
        const float glyphRight = pen + static_cast<float>(glyph ? glyph->width : 0);
        if (pen >= left - 0.5f && glyphRight <= right + 0.5f) font->fDrawGlyph(c, pen + pivot, world.position.y);
        pen += static_cast<float>(fAdvance(c));
    }
    if (hot && caretShown) {
        const KC_GLYPH* bar = font->fFindGlyph('|');
        // Centres the bar on the boundary: 4 pixels wide at boundary 100, it starts at 98.
        const float half = bar ? static_cast<float>(bar->width) / 2.0f : 0.0f;
        font->fDrawGlyph('|', fBoundaryX(caret) - half + pivot, world.position.y);
    }
    font->fSetAlignment(previousAlignment);
}

}  // namespace KOR

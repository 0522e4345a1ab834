#pragma once
// The single-line text entry of the player-name dialog (kind 9): proportional text in a bitmap font,
// a blinking caret, Left, Right, Backspace and Delete, and a limit in characters and in pixels (the
// text never grows wider than its area). A character past either limit, or one the font lacks, is
// refused visibly (KC_ENTRY_REFUSAL). A press on the text area gives it the keyboard; a press
// elsewhere takes it away. A game controller writes in it too: the D-pad's up and down step the
// letter under the caret through the alphabet (a new one at the end), left and right move the
// caret, X erases the letter before it. The font is the caller's.
#include <climits>
#include <string>

#include "engine/gui/entry_refusal.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_FONT;
class KC_SPRITE;

class KC_GUI_LINEBOX : public KC_GUI_OBJECT {
public:
    KC_GUI_LINEBOX(int id, KC_TEXTURE* background, KC_FONT* font);
    ~KC_GUI_LINEBOX() override;

    // Non-zero only in the frame of a press on the text area.
    int fUpdate() override;
    void fDraw() override;

    std::u16string fGetText() const { return text; }
    // Ignored unless shorter than the maximum length and narrower than the text area; the caret
    // goes to the end.
    void fSetText(const std::u16string& newText);
    // 1, 3, 7 left (stored as 7); 2, 4, 8 right (8); 0, 5, 6 centred (0); other codes are ignored.
    void fSetAlignment(int code);
    void fSetInset(int left, int top, int right, int bottom);
    void fSetInset(int all) { fSetInset(all, all, all, all); }
    // 0 means unlimited.
    void fSetMaxLength(int n) { maxLength = n > 0 ? n : INT_MAX; }
    void fSetBlinkPeriod(float seconds);
    void fResetBlink();
    // Pixel width of the text in the box's font.
    int fTextWidth() const;
    // Seconds until the caret blinks next while the box has the keyboard; infinity when it has not.
    float fNextBlinkIn() const;

    std::u16string text;
    KC_HIT_SHAPE area;      // the text area, on areaNode
    KC_TRANSFORM areaNode;  // hangs on the widget's node
    KC_FONT* font;
    KC_SPRITE* background = nullptr;
    KC_TRANSFORM textNode;  // hangs on areaNode; the aligned start of the text
    int alignment = 7;
    int caret = 0;
    int maxLength = INT_MAX;
    bool caretShown = true;
    float blinkPeriod = 0.5f;
    float blinkCountdown = 0.5f;
    KC_ENTRY_REFUSAL refusal;

private:
    void fEdit();
    // The D-pad's letter step: step +1 or -1 through the alphabet the font can draw.
    void fStepLetter(int step);
    // Whether a text would stay inside both limits.
    bool fFits(const std::u16string& candidate) const;
    void fInsertTyped();
};

}  // namespace KOR

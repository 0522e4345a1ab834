#pragma once
// The one-line text entry of the level editor (kind 2). The text is proportional (each glyph as
// wide as the font draws it, plus the font's tracking and extraSpacing) inside a margin of width /
// marginRatio on each side; a text wider than the box scrolls so that the caret stays in sight,
// and glyphs that do not fit whole are not drawn. A press on the box gives it the keyboard and puts
// the caret at the glyph boundary nearest the pointer; a press elsewhere, Enter or Escape takes it
// away. While it has the keyboard the box takes every key: Left, Right, Home, End, Backspace,
// Delete, and Ctrl+Z and Ctrl+Y to take back and redo its own edits. It holds at most maxChars
// characters (by default as many cells of the font's line height as fit); a character past the
// limit, or one its font lacks, is refused visibly (KC_ENTRY_REFUSAL).
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/entry_refusal.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_FONT;
class KC_SPRITE;

class KC_GUI_TEXTBOX : public KC_GUI_OBJECT {
public:
    static constexpr int FONT_BUFFER = 600;
    static constexpr size_t UNDO_STEPS = 64;

    // Makes its own font from a BMFont description file (the page named inside it).
    KC_GUI_TEXTBOX(int id, const char* fontFile, KC_TEXTURE* background);
    // Draws with the caller's font; without one it logs "KC_GUI_TEXTBOX constructor ERROR" and
    // stays without font and background (it then draws nothing).
    KC_GUI_TEXTBOX(int id, KC_FONT* font, KC_TEXTURE* background);
    ~KC_GUI_TEXTBOX() override;

    // Non-zero in the frames of a press on the box and of the release after it.
    int fUpdate() override;
    void fDraw() override;
    // 0 keeps the old value.
    void fSetSize(int newWidth, int newHeight) override;
    // The most characters the box takes; 0 goes back to the cells that fit the width.
    void fSetMaxChars(int n);

    std::u16string fGetText() const { return text; }
    // UTF-8.
    std::string fGetTextNarrow() const;
    // UTF-8 (bytes that are not UTF-8 are taken one character each); no limit is applied. The
    // caret goes to the end and the edits before are forgotten.
    void fSetText(const char* utf8);
    void fAppend(char16_t c);
    void fClear();
    void fTrimRight();
    // Backspace (before the caret) or, with backwards false, Delete (at the caret).
    void fDelete(bool backwards);
    // A new font from a description file; on failure logs "Error loading font." and keeps the old.
    int fReloadFont(const char* fontFile);

    // Pixels from the start of the text to the boundary before character i.
    float fOffset(int i) const;
    // The screen x of the boundary before character i, as the box draws it now.
    float fBoundaryX(int i) const;
    // The text area between the margins, on the screen.
    float fInnerLeft() const;
    float fInnerRight() const;

    std::u16string text;
    KC_FONT* font = nullptr;
    KC_SPRITE* background = nullptr;
    KC_HIT_SHAPE shape;
    int width = 0, height = 0;
    int cellWidth = 0;
    int extraSpacing = 0;
    int maxChars = 0;
    int marginRatio = 20;
    bool caretShown = true;
    int caret = 0;
    float blinkTimer = 0.0f;
    float scroll = 0.0f;  // pixels of the text scrolled out at the left
    KC_ENTRY_REFUSAL refusal;

private:
    struct STATE {
        std::u16string text;
        int caret = 0;
    };
    void fAttachBackground(KC_TEXTURE* texture);
    void fMeasure();
    void fEdit();
    void fType();
    void fRemember();
    void fStep(std::vector<STATE>& from, std::vector<STATE>& to);
    void fKeepCaretInSight();
    int fAdvance(char16_t c) const;
    std::unique_ptr<KC_FONT> _ownFont;  // the font it made, when font is it
    bool _fixedLimit = false;
    std::vector<STATE> _undo, _redo;
};

}  // namespace KOR

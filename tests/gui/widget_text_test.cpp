// Line box, text box and list box, typed into through the real input state.
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_slider12.h"
#include "engine/gui/gui_textbox.h"
#include "engine/render/texture.h"
#include "engine/scene/font.h"
#include "tests/gui/widget_input.h"

using namespace KOR;

namespace {

// Only the size is filled in. The tests of this file check layout, text and events and read no
// pixels back, so a texture needs no image; widget sizes such as 120 x 30 come straight from it.
KC_TEXTURE fTexture(int w, int h) {
    KC_TEXTURE texture;
    texture.size = {w, h};
    return texture;
}

// A font 20 pixels high: Latin letters 10 wide, "W" 16, space 5, "|" 2, and the Cyrillic Ж 12.
// The euro sign has no glyph.
std::string fFontDescription() {
    // Builds the description as text, in the same form a font file would have, so the widgets get
    // their glyph widths through the ordinary loading path.
    std::string chars;
    int count = 0;
    auto add = [&](int code, int width) {
        chars += "<char id=\"" + std::to_string(code) + "\" x=\"0\" y=\"0\" width=\"" + std::to_string(width) +
                 "\" height=\"20\" xoffset=\"0\" yoffset=\"0\"/>";
        // The total is written into the count attribute of the chars element, so it has to grow
        // with each glyph appended.
        ++count;
    };
    for (int c = 'a'; c <= 'z'; ++c) add(c, 10);
    // The wide W makes a width taken per letter tell apart from a fixed one: "aW" is 10 + 16 = 26
    // pixels, and seven W are exactly the 112 of the line box's text area.
    for (int c = 'A'; c <= 'Z'; ++c) add(c, c == 'W' ? 16 : 10);
    add(' ', 5);
    add('.', 4);
    add('|', 2);
    add(0x416, 12);
    return "<font><common lineHeight=\"20\"/><pages><page id=\"0\" file=\"f.png\"/></pages><chars count=\"" +
           std::to_string(count) + "\">" + chars + "</chars></font>";
}

// Common ground of the three widget fixtures: a font made from the description above, and helpers
// that turn one gesture into the right number of updates. Each update goes through io.fStep, which
// runs the widget first and ages the keys after it, so a press is new for one update only.
class WidgetText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(description.load_string(fFontDescription().c_str()));
        font.fInitFromDocument(&description, &page, 600);
        ASSERT_EQ(font.lineHeight, 20);
        // The frame time is a global, so a value left by an earlier test would carry over. At 0
        // the blink and refusal timers stand still until a test sets a step of its own.
        gFrameDelta = 0.0f;
    }
    // One update with the pointer at (x, y), the given keys going down (a typed character with
    // each letter) and up.
    template <typename WIDGET>
    int fFrame(WIDGET& widget, int x, int y, std::initializer_list<int> down = {}, std::initializer_list<int> up = {}) {
        // The pointer and keys are set before the update, so a press is judged at the new
        // position. The result is the one fUpdate gave before the keys aged.
        io.fMove(x, y);
        for (int key : down) io.fDown(key);
        for (int key : up) io.fUp(key);
        return io.fStep([&] { return widget.fUpdate(); });
    }
    // Presses and releases a key that types c.
    template <typename WIDGET>
    void fType(WIDGET& widget, int code, char16_t c) {
        // Two updates: the first sees the press together with the character, the second the
        // release. The typed text is cleared at the end of the first, so the character is
        // delivered once.
        io.fKey(code, c);
        io.fStep([&] { return widget.fUpdate(); });
        io.fUp(code);
        io.fStep([&] { return widget.fUpdate(); });
    }
    template <typename WIDGET>
    void fPressKey(WIDGET& widget, int code) {
        // Like fType but with no character, for keys that edit or move: nothing can be inserted by
        // the press itself.
        io.fDown(code);
        io.fStep([&] { return widget.fUpdate(); });
        io.fUp(code);
        io.fStep([&] { return widget.fUpdate(); });
    }

    // Declared first and so destroyed last: it is in place before the other members are made and
    // until they are gone.
    KC_LOG_CAPTURE quiet;
    KC_WIDGET_INPUT io;
    // The font is given the addresses of the page and the description. Both are declared before
    // it, so they are destroyed after it; keep that order.
    KC_TEXTURE page = fTexture(256, 256);
    pugi::xml_document description;
    KC_FONT font;
};

// A 120 x 30 box at (200, 100): its text area is 112 x 22 inside the default inset of 4.
class WidgetLineBox : public WidgetText {
protected:
    // The base must run first, since the box is built on the finished font. Positions are centres:
    // the box covers 140..260 x 85..115 and its text area 144..256 x 89..111.
    void SetUp() override {
        WidgetText::SetUp();
        box = std::make_unique<KC_GUI_LINEBOX>(9, &background, &font);
        box->fSetPosition(200, 100);
    }
    // Gives the box the keyboard by a press in its middle, then releases button 1 so that it is
    // not still down in the updates that follow.
    void fFocus() {
        EXPECT_EQ(fFrame(*box, 200, 100, {1}), 1);
        fFrame(*box, 200, 100, {}, {1});
    }

    // Declared before the box, which is given its address, so that the texture outlives it.
    KC_TEXTURE background = fTexture(120, 30);
    std::unique_ptr<KC_GUI_LINEBOX> box;
};

TEST_F(WidgetLineBox, FocusComesWithAPressOnTheTextArea) {
    EXPECT_EQ(box->kind, GUI_KIND_LINEBOX);
    EXPECT_FLOAT_EQ(box->area.width, 112);
    fType(*box, 'A', u'A');
    EXPECT_TRUE(box->text.empty()) << "no typing before the box has the keyboard";
    // The area ends at 200 + 56 = 256 while the box itself reaches 260, so 257 is over the box but
    // in its inset, and the press gives no focus.
    EXPECT_EQ(fFrame(*box, 257, 100, {1}), 0) << "outside the area (the inset)";
    fFrame(*box, 257, 100, {}, {1});
    EXPECT_FALSE(box->hot);

    EXPECT_EQ(fFrame(*box, 150, 95, {1}), 1);
    EXPECT_EQ(box->event, GUI_EVENT_PRESS);
    EXPECT_EQ(fFrame(*box, 150, 95, {}, {1}), 0) << "only the press frame takes the input";
    fType(*box, 'A', u'A');
    fType(*box, 0x416, u'Ж');
    EXPECT_EQ(box->fGetText(), u"AЖ");

    // A press anywhere else takes the focus and the caret away but leaves the text, so the B typed
    // next has nowhere to go.
    fFrame(*box, 500, 500, {1});
    EXPECT_FALSE(box->hot);
    EXPECT_FALSE(box->caretShown);
    fType(*box, 'B', u'B');
    EXPECT_EQ(box->fGetText(), u"AЖ");
}

TEST_F(WidgetLineBox, TextThatNoKeyPressBroughtIsTyped) {
    // An input method or an on-screen keyboard types without a key going down.
    fFocus();
    for (const char16_t* text : {u"Ж", u"A"}) {
        io.fType(text);
        // The step clears the typed text at its end; without that the first character would still
        // be waiting in the second round.
        io.fStep([&] { return box->fUpdate(); });
    }
    EXPECT_EQ(box->fGetText(), u"ЖA");
}

TEST_F(WidgetLineBox, TypingStopsAtTheAreaWidthAndKeepsTheCaret) {
    fFocus();
    // The tenth A is the last that fits: 90 + 20 = 110 is below 112.
    for (int i = 0; i < 10; ++i) fType(*box, 'A', u'A');
    EXPECT_FALSE(box->refusal.fShown());
    for (int i = 0; i < 4; ++i) fType(*box, 'A', u'A');
    // Each insertion needs room for the glyph and one more: 90 + 2 x 10 < 112, 100 + 20 is not.
    EXPECT_EQ(box->text, std::u16string(10, u'A'));
    EXPECT_EQ(box->caret, 10);
    // A frame as long as the whole display time runs the refusal out in one update. The delta goes
    // back to 0 right after, so that the next refusal stays shown while it is checked.
    gFrameDelta = KC_ENTRY_REFUSAL::SHOWN;
    fFrame(*box, 0, 0);
    gFrameDelta = 0.0f;
    EXPECT_FALSE(box->refusal.fShown());
    // Pressed and stepped by hand because refusedNow holds for a single update: the second update
    // inside fType would clear it before it could be checked. The W needs 100 + 2 x 16 = 132 and
    // is refused.
    io.fKey('W', u'W');
    io.fStep([&] { return box->fUpdate(); });
    EXPECT_TRUE(box->refusal.refusedNow) << "the entry shows that it stopped taking characters";
    io.fUp('W');
    io.fStep([&] { return box->fUpdate(); });
    EXPECT_FALSE(box->refusal.refusedNow);
    EXPECT_TRUE(box->refusal.fShown());
    EXPECT_EQ(box->text.size(), 10u);
    EXPECT_EQ(box->caret, 10);
    fType(*box, ' ', u' ');  // a narrower glyph still fits: 100 + 2 x 5 < 112
    EXPECT_EQ(box->text.size(), 11u);
}

TEST_F(WidgetLineBox, EditingKeysMoveAndEraseAroundTheCaret) {
    fFocus();
    // The key code is the capital letter's, the typed character the small one: for c it is 'A' +
    // 2, the C key.
    for (char16_t c : std::u16string(u"abcd")) fType(*box, 'A' + (c - u'a'), c);
    fPressKey(*box, 46);  // Delete at the end
    EXPECT_EQ(box->text, u"abcd");
    fPressKey(*box, 37);
    fPressKey(*box, 37);
    EXPECT_EQ(box->caret, 2);
    // With the caret at 2, between b and c, Delete takes the c after it and leaves the caret; the
    // Backspace below takes the b before it and moves the caret to 1.
    fPressKey(*box, 46);
    EXPECT_EQ(box->text, u"abd");
    fPressKey(*box, 8);
    EXPECT_EQ(box->text, u"ad");
    EXPECT_EQ(box->caret, 1);
    fType(*box, 'X', u'x');
    EXPECT_EQ(box->text, u"axd");
    // More presses than there are letters: the caret goes from 2 to 0 and stays there. The five to
    // the right later stop at 3, the length of the text.
    for (int i = 0; i < 5; ++i) fPressKey(*box, 37);
    EXPECT_EQ(box->caret, 0);
    fPressKey(*box, 8);
    EXPECT_EQ(box->text, u"axd") << "Backspace at the start erases nothing";
    for (int i = 0; i < 5; ++i) fPressKey(*box, 39);
    EXPECT_EQ(box->caret, 3);
    fType(*box, 0x20AC, u'€');
    EXPECT_EQ(box->text, u"axd") << "a character the font lacks is not taken";
}

// A game controller writes with the D-pad: up and down step the letter under the caret through the
// letters the font has (a new one at the end), left and right move the caret, X erases.
TEST_F(WidgetLineBox, TheDpadStepsLettersMovesTheCaretAndXErases) {
    // With the empty text the caret is at the end, so the first Up inserts a letter; with the
    // caret on a letter, Up and Down replace it instead. That is why Right comes before the second
    // letter.
    fFocus();
    fPressKey(*box, KEY_PAD_UP);
    EXPECT_EQ(box->text, u"A") << "up at the end brings in the first letter";
    EXPECT_EQ(box->caret, 0) << "the caret stays on it";
    fPressKey(*box, KEY_PAD_UP);
    EXPECT_EQ(box->text, u"B");
    fPressKey(*box, KEY_PAD_RIGHT);
    fPressKey(*box, KEY_PAD_UP);
    EXPECT_EQ(box->text, u"BA");
    // Down from A wraps to the end of the alphabet, past the digits and the Cyrillic letters the font
    // lacks, to its only one, then to the space.
    fPressKey(*box, KEY_PAD_DOWN);
    EXPECT_EQ(box->text, u"BЖ");
    fPressKey(*box, KEY_PAD_DOWN);
    EXPECT_EQ(box->text, u"B ");
    fPressKey(*box, KEY_PAD_DOWN);
    EXPECT_EQ(box->text, u"Bz");
    // The caret is at 1, on the z, so the B before it goes and the caret follows to 0.
    fPressKey(*box, KEY_PAD_X);
    EXPECT_EQ(box->text, u"z") << "X erases the letter before the caret";
    EXPECT_EQ(box->caret, 0);
    fPressKey(*box, KEY_PAD_LEFT);
    EXPECT_EQ(box->caret, 0);
    box->fSetMaxLength(2);
    // Text set directly, past fSetText, so the caret has to be placed by hand. At 2 it is at the
    // end, where Up would have to add a third letter.
    box->text = u"zz";
    box->caret = 2;
    fPressKey(*box, KEY_PAD_UP);
    EXPECT_EQ(box->text, u"zz") << "no letter past the limit";
    EXPECT_TRUE(box->refusal.fShown());
}

TEST_F(WidgetLineBox, LimitsAlignmentAndBlink) {
    box->fSetMaxLength(3);
    fFocus();
    for (int i = 0; i < 3; ++i) fType(*box, 'B', u'B');
    EXPECT_FALSE(box->refusal.fShown());
    fType(*box, 'B', u'B');
    EXPECT_TRUE(box->refusal.fShown()) << "the fourth character is refused visibly";
    EXPECT_EQ(box->text, u"BBB");
    // The width must be below the area's, not equal to it: 7 x 16 = 112 is refused as a whole and
    // the old text stays, not a shortened new one.
    box->fSetText(u"WWWWWWW");  // 112 wide: does not fit
    EXPECT_EQ(box->text, u"BBB");
    // A limit of 0 means no limit on the count; only the width still holds, and 6 x 16 = 96 fits.
    box->fSetMaxLength(0);
    box->fSetText(u"WWWWWW");
    EXPECT_EQ(box->text, u"WWWWWW");
    EXPECT_EQ(box->caret, 6);

    // The stored value differs from the one passed: 4 becomes 8 and 3 becomes 7. The text node
    // then stands at half the area's width of 112, +56 for the right edge and -56 for the left.
    box->fSetAlignment(4);
    EXPECT_EQ(box->alignment, 8);
    EXPECT_FLOAT_EQ(box->textNode.position.x, 56);
    box->fSetAlignment(3);
    EXPECT_EQ(box->alignment, 7);
    EXPECT_FLOAT_EQ(box->textNode.position.x, -56);
    box->fSetAlignment(6);
    EXPECT_EQ(box->alignment, 0);
    box->fSetAlignment(42);
    EXPECT_EQ(box->alignment, 0);
    // The first and third values are the left and right insets: the width is 120 - 10 - 2 = 108,
    // and the area's centre moves by (10 - 2) / 2 = 4.
    box->fSetInset(10, 4, 2, 4);
    EXPECT_FLOAT_EQ(box->area.width, 108);
    EXPECT_FLOAT_EQ(box->areaNode.position.x, 4);

    // With a blink period of 0.5, steps of 0.3 cross it on every second update: 0.2 is left after
    // the first, and the second goes below 0 and hides the caret. The fourth shows it again.
    gFrameDelta = 0.3f;
    box->fResetBlink();
    fFrame(*box, 0, 0);
    EXPECT_TRUE(box->caretShown);
    fFrame(*box, 0, 0);
    EXPECT_FALSE(box->caretShown);
    fFrame(*box, 0, 0);
    EXPECT_FALSE(box->caretShown);
    fFrame(*box, 0, 0);
    EXPECT_TRUE(box->caretShown);
    fFrame(*box, 0, 0);
    // By that rhythm this sixth update would find the caret hidden. The key puts the countdown
    // back to the full 0.5, with none of this frame's 0.3 taken off.
    io.fDown('Q');
    io.fStep([&] { return box->fUpdate(); });
    EXPECT_TRUE(box->caretShown) << "a key restarts the blink with the caret shown";
    EXPECT_FLOAT_EQ(box->blinkCountdown, 0.5f);
}

// A 200 x 40 box at (300, 100) with 20-pixel cells.
class WidgetTextBox : public WidgetText {
protected:
    // The box covers 200..400 x 80..120 around its centre, and its text area is the 180 pixels
    // from 210 to 390.
    void SetUp() override {
        WidgetText::SetUp();
        box = std::make_unique<KC_GUI_TEXTBOX>(2, &font, &background);
        box->fSetPosition(300, 100);
    }
    KC_TEXTURE background = fTexture(200, 40);
    std::unique_ptr<KC_GUI_TEXTBOX> box;
};

TEST_F(WidgetTextBox, CapacityFollowsTheWidthAndLineHeightAndMoreIsRefusedVisibly) {
    EXPECT_EQ(box->kind, GUI_KIND_TEXTBOX);
    EXPECT_EQ(box->cellWidth, 20);
    EXPECT_EQ(box->maxChars, 9);
    fFrame(*box, 300, 100, {1});
    fFrame(*box, 300, 100, {}, {1});
    // Nine letters take only 90 of the 180 pixels, so it is the count, not the width, that refuses
    // the tenth.
    for (int i = 0; i < 9; ++i) fType(*box, 'K', u'k');
    EXPECT_FALSE(box->refusal.fShown());
    io.fKey('K', u'k');
    io.fStep([&] { return box->fUpdate(); });
    EXPECT_TRUE(box->refusal.refusedNow) << "the tenth character is refused where it can be seen";
    EXPECT_TRUE(box->refusal.fShown());
    EXPECT_NE(box->refusal.fTint(0xFFFFFFFF), 0xFFFFFFFFu) << "the field turns red";
    io.fUp('K');
    EXPECT_EQ(box->text, std::u16string(9, u'k'));
    gFrameDelta = KC_ENTRY_REFUSAL::SHOWN;
    fFrame(*box, 300, 100);
    EXPECT_FALSE(box->refusal.fShown()) << "and back to its colour";
    gFrameDelta = 0.0f;
    // The capacity is worked out again and grows in proportion to the width: 9 at 200, 18 at 400.
    box->fSetSize(400, 0);
    EXPECT_EQ(box->maxChars, 18);
    EXPECT_EQ(box->height, 40) << "0 keeps the old height";
    EXPECT_FLOAT_EQ(box->shape.width, 400);
    // From here on fSetSize no longer works the capacity out: a width of 200 would otherwise bring
    // back 9.
    box->fSetMaxChars(30);
    box->fSetSize(200, 0);
    EXPECT_EQ(box->maxChars, 30) << "a limit set by the owner stays";
    // The text has 9 of the 30 characters allowed, so only the missing glyph can be the cause of
    // this refusal.
    fType(*box, 0x20AC, u'€');
    EXPECT_TRUE(box->refusal.fShown()) << "a character the font lacks is refused too";
    EXPECT_EQ(box->text.size(), 9u);
}

// Letters 10 wide with no tracking: the text starts at the margin, 300 - (100 - 10) = 210, and
// its boundaries lie every 10 pixels from there.
TEST_F(WidgetTextBox, LettersAreSpacedByTheirWidthAndAClickPutsTheCaretAtTheNearestBoundary) {
    box->fSetText("abcdef");
    EXPECT_EQ(box->caret, 6);
    EXPECT_FLOAT_EQ(box->fBoundaryX(0), 210);
    EXPECT_FLOAT_EQ(box->fBoundaryX(6), 270);
    // Assigned directly to measure alone: the offset before the third letter is 10 + 16 = 26. The
    // text for the clicks is put back next.
    box->text = u"aWa";
    EXPECT_FLOAT_EQ(box->fOffset(2), 26) << "a wide letter takes its own width";
    box->fSetText("abcdef");
    fType(*box, 'Z', u'z');
    EXPECT_EQ(box->fGetTextNarrow(), "abcdef") << "not focused";
    // Nearest boundary, not the letter hit: 243 is 3.3 letters in and gives 3, 247 is 3.7 and
    // gives 4. Beyond the last letter it is the end, 6; left of the text, as at 205, it is 0.
    const struct { int x, caret; } clicks[] = {{243, 3}, {247, 4}, {266, 6}, {390, 6}, {212, 0}, {205, 0}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(fFrame(*box, c.x, 100, {1}), 1);
        EXPECT_EQ(box->event, GUI_EVENT_PRESS);
        EXPECT_EQ(box->caret, c.caret);
        // Unlike the line box, this one also takes the input on the release, and reports it as a
        // click.
        EXPECT_EQ(fFrame(*box, c.x, 100, {}, {1}), 1);
        EXPECT_EQ(box->event, GUI_EVENT_CLICK);
    }
    // The last click of the loop left the caret at 0; this one puts it at 3, between c and d.
    fFrame(*box, 243, 100, {1});
    fFrame(*box, 243, 100, {}, {1});
    fType(*box, 'Z', u'z');
    EXPECT_EQ(box->fGetTextNarrow(), "abczdef");
    // Backspace takes back the z just typed and Delete then removes the d after the caret.
    fPressKey(*box, 8);
    fPressKey(*box, 46);
    EXPECT_EQ(box->fGetTextNarrow(), "abcef");
    fPressKey(*box, KEY_HOME);
    EXPECT_EQ(box->caret, 0);
    fPressKey(*box, KEY_END);
    EXPECT_EQ(box->caret, 5);
    EXPECT_EQ(fFrame(*box, 600, 100, {1}), 0);
    EXPECT_FALSE(box->hot);
}

TEST_F(WidgetTextBox, ALongTextScrollsToKeepTheCaretInSight) {
    // The width alone would allow only 9 characters; the higher limit lets the text grow past the
    // area, so that it has to scroll.
    box->fSetMaxChars(40);
    fFrame(*box, 300, 100, {1});
    fFrame(*box, 300, 100, {}, {1});
    for (int i = 0; i < 30; ++i) fType(*box, 'A' + i % 26, static_cast<char16_t>(u'a' + i % 26));
    ASSERT_EQ(box->text.size(), 30u);
    EXPECT_GT(box->scroll, 0.0f) << "300 pixels of text in a 180-pixel area";
    auto inSight = [&] {
        return box->fBoundaryX(box->caret) >= box->fInnerLeft() && box->fBoundaryX(box->caret) <= box->fInnerRight();
    };
    EXPECT_TRUE(inSight());
    fPressKey(*box, KEY_HOME);
    EXPECT_FLOAT_EQ(box->scroll, 0.0f);
    EXPECT_TRUE(inSight());
    // Boundary 25 lies 250 pixels into the text, beyond the 180 in view, so the text must scroll
    // again on the way.
    for (int i = 0; i < 25; ++i) fPressKey(*box, KEY_RIGHT);
    EXPECT_TRUE(inSight());
    // A click lands on the boundary under the pointer in the scrolled text.
    const float x = box->fBoundaryX(20);
    // Two pixels past the boundary is less than half a letter, so 20 stays the nearest even after
    // the cast drops a fraction.
    fFrame(*box, static_cast<int>(x) + 2, 100, {1});
    EXPECT_EQ(box->caret, 20);
    fFrame(*box, static_cast<int>(x) + 2, 100, {}, {1});
    // Erasing from the end brings the text back rather than leaving the area empty.
    fPressKey(*box, KEY_END);
    // Ten letters remain, 100 pixels, which fit the area without any scroll.
    for (int i = 0; i < 20; ++i) fPressKey(*box, 8);
    EXPECT_FLOAT_EQ(box->scroll, 0.0f);
}

TEST_F(WidgetTextBox, CtrlZAndCtrlYTakeBackAndRedoTheBoxsOwnEdits) {
    fFrame(*box, 300, 100, {1});
    fFrame(*box, 300, 100, {}, {1});
    // Three edits, each undone on its own: "a", "ab", and "a" again after Backspace.
    fType(*box, 'A', u'a');
    fType(*box, 'B', u'b');
    fPressKey(*box, 8);
    EXPECT_EQ(box->text, u"a");
    // Ctrl gets an update of its own before the key and stays down through the key's press and
    // release. The key brings no character, so nothing is typed by it.
    auto ctrl = [&](int key) {
        io.fDown(KEY_CTRL);
        io.fStep([&] { return box->fUpdate(); });
        fPressKey(*box, key);
        io.fUp(KEY_CTRL);
        io.fStep([&] { return box->fUpdate(); });
    };
    ctrl('Z');
    EXPECT_EQ(box->text, u"ab");
    ctrl('Z');
    EXPECT_EQ(box->text, u"a");
    ctrl('Y');
    EXPECT_EQ(box->text, u"ab");
    // From "ab" the first two go back to "a" and then to the empty text; the third finds nothing
    // to undo and must do no harm.
    ctrl('Z');
    ctrl('Z');
    ctrl('Z');
    EXPECT_EQ(box->text, u"") << "nothing before the first edit";
    box->fSetText("kept");
    ctrl('Z');
    EXPECT_EQ(box->text, u"kept") << "a text set by the owner starts the edits afresh";
}

TEST_F(WidgetTextBox, EnterAndEscapeGiveTheKeyboardBackOnTheirRelease) {
    for (int key : {KEY_ENTER, KEY_ESCAPE}) {
        SCOPED_TRACE(key);
        // The focus is taken anew in each round, since the key of the round before gave it up.
        fFrame(*box, 300, 100, {1});
        fFrame(*box, 300, 100, {}, {1});
        io.fDown(key);
        io.fStep([&] { return box->fUpdate(); });
        EXPECT_TRUE(box->hot) << "the press still belongs to the box";
        io.fUp(key);
        io.fStep([&] { return box->fUpdate(); });
        EXPECT_FALSE(box->hot);
    }
}

TEST_F(WidgetTextBox, TextThatNoKeyPressBroughtIsTyped) {
    fFrame(*box, 300, 100, {1});
    fFrame(*box, 300, 100, {}, {1});
    for (const char16_t* text : {u"Ж", u"k"}) {
        io.fType(text);
        io.fStep([&] { return box->fUpdate(); });
    }
    EXPECT_EQ(box->text, u"Жk");
}

TEST_F(WidgetTextBox, DotSpaceErasesTwoBeforeInsertingAndSetTextReadsUtf8) {
    box->fSetText("abcd");
    // A press right of the last letter puts the caret at the end, 4, so the two characters erased
    // below are c and d.
    fFrame(*box, 390, 100, {1});
    fFrame(*box, 390, 100, {}, {1});
    KC_LOG_CAPTURE cap;
    // The M key goes down but the text that arrives is a dot and a space, both in one update:
    // "abcd" loses two and becomes "ab", then "ab. ".
    io.fDown('M');
    io.fType(u". ");
    io.fStep([&] { return box->fUpdate(); });
    EXPECT_TRUE(cap.fHasLine("del elemtn"));
    EXPECT_EQ(box->text, u"ab. ");

    // The bytes D0 96 are one Ж in UTF-8, so five bytes make three characters.
    box->fSetText("\xD0\x96\xD0\x96 ");
    EXPECT_EQ(box->text, u"ЖЖ ") << "a name read from a file keeps its letters";
    // E9 opens a three-byte sequence that the spaces do not continue, so it is read as the single
    // character U+00E9. The font has no glyph for it: fSetText takes what typing would refuse. On
    // the way out it becomes the two bytes C3 A9.
    box->fSetText("caf\xE9  ");
    EXPECT_EQ(box->text, u"café  ") << "bytes that are not UTF-8 are one character each";
    box->fTrimRight();
    EXPECT_EQ(box->fGetTextNarrow(), "caf\xC3\xA9");
    box->fClear();
    EXPECT_EQ(box->caret, 0);
}

TEST_F(WidgetTextBox, WithoutAFontItLogsAndDrawsNothing) {
    KC_LOG_CAPTURE cap;
    // The cast gives the null the type of a font pointer. The box is still a complete object
    // afterwards: drawing it, typing into it and reloading its font must all return normally.
    KC_GUI_TEXTBOX empty(3, static_cast<KC_FONT*>(nullptr), &background);
    EXPECT_TRUE(cap.fHasLine("KC_GUI_TEXTBOX constructor ERROR"));
    EXPECT_EQ(empty.background, nullptr);
    EXPECT_EQ(empty.maxChars, 0);
    empty.fDrawTree();
    fType(empty, 'A', u'a');
    EXPECT_TRUE(empty.text.empty());
    EXPECT_NE(empty.fReloadFont("no/such/font.xml"), 0);
    EXPECT_TRUE(cap.fHasLine("Error loading font."));
}

// A 200 x 90 list at (300, 300): three rows of 30, the slider's track at x = 390.
class WidgetListBox : public WidgetText {
protected:
    // The list is given the description and page, not the fixture's font. It covers 200..400 x
    // 255..345, so its rows are 255..285, 285..315 and 315..345.
    void SetUp() override {
        WidgetText::SetUp();
        list = std::make_unique<KC_GUI_LISTBOX>(4, &bar, &panel, &strip, &description, &page);
        list->fSetPosition(300, 300);
        for (const char* name : names) list->fAddItem(name);
    }
    const char* names[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    KC_TEXTURE bar = fTexture(200, 20), panel = fTexture(200, 90), strip = fTexture(240, 20);
    std::unique_ptr<KC_GUI_LISTBOX> list;
};

TEST_F(WidgetListBox, ScrollsWithTheSelection) {
    EXPECT_EQ(list->rowHeight, 30);
    // The slider's range is the number of first rows possible: 10 items less 3 rows is 7. With no
    // more items than rows it is 0, never negative.
    EXPECT_FLOAT_EQ(list->slider->max, 7);
    list->fClear();
    EXPECT_FLOAT_EQ(list->slider->max, 0);
    list->fAddItem(names[0]);
    list->fAddItem(names[1]);
    EXPECT_FLOAT_EQ(list->slider->max, 0) << "fewer items than rows";
    for (int i = 2; i < 10; ++i) list->fAddItem(names[i]);

    EXPECT_EQ(fFrame(*list, 300, 300), 0);
    EXPECT_EQ(list->event, GUI_EVENT_ENTER);
    // y = 300 falls in the middle row, 285..315, and with nothing scrolled that is item 1.
    EXPECT_EQ(fFrame(*list, 300, 300, {1}), 1);
    EXPECT_EQ(list->selected, 1);
    EXPECT_EQ(fFrame(*list, 300, 300, {}, {1}), 1);
    EXPECT_EQ(list->event, GUI_EVENT_CLICK);

    fPressKey(*list, 40);
    EXPECT_EQ(list->selected, 2);
    EXPECT_EQ(list->fFirstVisible(), 0);
    fPressKey(*list, 40);
    EXPECT_EQ(list->selected, 3);
    EXPECT_EQ(list->fFirstVisible(), 1) << "Down from item 2 scrolls one row";
    for (int i = 0; i < 12; ++i) fPressKey(*list, 40);
    EXPECT_EQ(list->selected, 9);
    EXPECT_EQ(list->fFirstVisible(), 7);
    EXPECT_STREQ(list->fSelectedItem(), "nine");
    // The first row shown is item 7, so a press in row 1 selects 7 + 1 = 8.
    fFrame(*list, 300, 290, {1});
    EXPECT_EQ(list->selected, 8) << "row 1 of the scrolled list";
    fFrame(*list, 300, 290, {}, {1});
    // From 8 to 7 no scroll is needed; 6 and 5 lie above the rows shown, so the list scrolls to
    // make each the first.
    for (int i = 0; i < 3; ++i) fPressKey(*list, 38);
    EXPECT_EQ(list->selected, 5);
    EXPECT_EQ(list->fFirstVisible(), 5);

    fFrame(*list, 900, 900, {1});
    EXPECT_FALSE(list->hot);
    fPressKey(*list, 38);
    EXPECT_EQ(list->selected, 5) << "keys reach only the list that has the focus";
}

TEST_F(WidgetListBox, ClickingTheSliderKeepsTheSelection) {
    // The runner's place is asked for, not written down, so the test follows the slider's layout.
    // It lies over the list itself, whose rows must not react to a press the slider has taken.
    const KC_VEC3 runner = list->slider->runnerNode.fGetWorld().position;
    fFrame(*list, static_cast<int>(runner.x), static_cast<int>(runner.y));
    fFrame(*list, static_cast<int>(runner.x), static_cast<int>(runner.y));
    EXPECT_EQ(fFrame(*list, static_cast<int>(runner.x), static_cast<int>(runner.y), {1}), 1);
    EXPECT_EQ(list->slider->event, GUI_EVENT_PRESS);
    EXPECT_EQ(list->selected, 0);
}

TEST_F(WidgetListBox, ItemsOutOfRange) {
    // An index out of range gives an empty string, not null, so the result can be used without a
    // check.
    EXPECT_STREQ(list->fItem(10), "");
    EXPECT_STREQ(list->fItem(-1), "");
    // Removing an item that does not exist changes nothing; the two removals after it take "zero"
    // and "nine" and leave 8.
    list->fRemoveItem(10);
    EXPECT_EQ(list->fCount(), 10);
    list->fRemoveItem(0);
    list->fRemoveLast();
    EXPECT_EQ(list->fCount(), 8);
    EXPECT_STREQ(list->fItem(0), "one");
    // The height stays 90, so five rows are 90 / 5 = 18 high, and the slider's range becomes 8 - 5
    // = 3.
    list->fSetVisibleRows(5);
    EXPECT_EQ(list->rowHeight, 18);
    EXPECT_FLOAT_EQ(list->slider->max, 3);
}

}  // namespace

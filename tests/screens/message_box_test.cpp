// The message box and the player box on the recording render device: the slide in from above the
// window with the backdrop fading in, the answers of OK, Enter, cancel and Escape in either mode,
// the close once the box is back above the window, and the name entry of the player box.
#include <gtest/gtest.h>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/key_codes.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/push_button.h"
#include "engine/scene/sprite.h"
#include "game/screens/message_box.h"
#include "game/screens/player_box.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

// At 0.016 s a frame, a fade of 0.45 s takes about 28 frames, far below the 200 frames at which
// the loops here give up.
constexpr float FADE = 0.45f;
constexpr float FRAME = 0.016f;

// The box reads the keyboard and the frame time from the globals gInput and gFrameDelta, so the
// fixture points them at its own input and a fixed step. Key presses and slide times are then the
// same on each run.
class MessageBox : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        savedInput = gInput;
        savedDelta = gFrameDelta;
        gInput = &input;
        gFrameDelta = FRAME;
    }
    // The globals go back before the fixture dies; gInput would otherwise point at the destroyed
    // input member.
    void TearDown() override {
        gInput = savedInput;
        gFrameDelta = savedDelta;
        KC_RECORDED_RENDER::TearDown();
    }
    // One frame with key released in it (0: none); returns the box's answer.
    int fFrame(STORE_MESSAGE_BOX& box, int key = 0) {
        if (key) {
            // The press gets a frame of its own, ended before the release, so the box's update
            // meets a key that was down and has just come up.
            input.fKeyDown(key);
            input.fEndUpdate();
            input.fKeyUp(key);
        }
        const int answer = box.fUpdate();
        // Closing the input frame here keeps the release from being seen again by the next call.
        input.fEndUpdate();
        return answer;
    }
    // Runs frames without keys until the slide ends. The cap of 200 turns a slide that does not
    // end into failed checks instead of a hang.
    void fSettle(STORE_MESSAGE_BOX& box) {
        for (int i = 0; i < 200 && box.slide.active; ++i) fFrame(box);
    }
    // Quads the box draws now.
    size_t fDrawn(STORE_MESSAGE_BOX& box) {
        // The first call throws away what was recorded so far, so the second one counts the box's
        // quads alone.
        fQuads();
        box.fDraw(nullptr);
        return fQuads().size();
    }

    KC_INPUT input;
    KC_INPUT* savedInput = nullptr;
    float savedDelta = 0.0f;
};

TEST_F(MessageBox, NoticeSlidesInFromAboveAndStopsOnItsPlace) {
    STORE_MESSAGE_BOX box(nullptr, FADE);
    EXPECT_FALSE(box.fVisible());
    box.fShowNotice(u"Saved", 512.0f, 300.0f);
    EXPECT_TRUE(box.noticeMode);
    EXPECT_EQ(box.tag, 0);
    EXPECT_FLOAT_EQ(box.fY(), -300.0f);
    EXPECT_EQ(fAlpha(*box.backdrop), 0);
    int previousAlpha = 0;
    float previousY = -300.0f;
    int frames = 0;
    // Position and backdrop may stand still between two frames but not run backwards, and the box
    // answers 0 all the while it moves.
    while (box.slide.active && frames < 200) {
        EXPECT_EQ(fFrame(box), 0);
        EXPECT_GE(box.fY(), previousY);
        EXPECT_GE(fAlpha(*box.backdrop), previousAlpha);
        previousY = box.fY();
        previousAlpha = fAlpha(*box.backdrop);
        ++frames;
    }
    EXPECT_EQ(box.fY(), 300.0f);
    EXPECT_EQ(fAlpha(*box.backdrop), 255);
    // With a tolerance of two frames, 27 to 30 frames pass: 27 * 0.016 = 0.432 and 30 * 0.016 =
    // 0.48.
    EXPECT_NEAR(frames * FRAME, FADE, 2 * FRAME) << "the slide and the fade take the fade time";
    EXPECT_FLOAT_EQ(box.okButton->node->position.x, 512.0f) << "a notice's OK sits in the middle";
    // The button sits 150 below the box's own y: 300 + 150 = 450.
    EXPECT_FLOAT_EQ(box.okButton->node->position.y, 450.0f);
    EXPECT_TRUE(box.fVisible());
}

TEST_F(MessageBox, AnswersInEachMode) {
    struct Case {
        const char* name;
        bool question;
        int key;
        int answer;
        bool leaving;  // the box has started to slide out
    };
    // Enter answers 1 in both modes and leaves the box standing, so the caller has to hide it.
    // Escape means something to a question only: it answers -1 and starts the slide out by itself.
    const Case cases[] = {
        {"notice Enter", false, KEY_ENTER, 1, false},
        {"notice Escape", false, KEY_ESCAPE, 0, false},
        {"question Enter", true, KEY_ENTER, 1, false},
        {"question Escape", true, KEY_ESCAPE, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STORE_MESSAGE_BOX box(nullptr, FADE);
        if (c.question)
            box.fShowQuestion(7, u"Really?", 512.0f, 300.0f);
        else
            box.fShowNotice(u"Note", 512.0f, 300.0f);
        fSettle(box);
        EXPECT_EQ(fFrame(box, c.key), c.answer);
        EXPECT_EQ(box.fLeaving(), c.leaving);
        EXPECT_TRUE(box.fVisible()) << "the box is still on screen";
        if (c.question) { EXPECT_EQ(box.tag, 7); }
    }
}

TEST_F(MessageBox, QuestionPlacesOkAndCancelApart) {
    STORE_MESSAGE_BOX box(nullptr, FADE);
    box.fShowQuestion(1, u"?", 400.0f, 250.0f);
    fSettle(box);
    // The two buttons stand 60 to either side of the box's x, 400 - 60 and 400 + 60, and 150 below
    // its y of 250.
    EXPECT_FLOAT_EQ(box.okButton->node->position.x, 340.0f);
    EXPECT_FLOAT_EQ(box.cancelButton->node->position.x, 460.0f);
    EXPECT_FLOAT_EQ(box.cancelButton->node->position.y, 400.0f);
}

TEST_F(MessageBox, HiddenBoxClosesAboveTheWindowAndDrawsNothing) {
    STORE_MESSAGE_BOX box(nullptr, FADE);
    box.fShowNotice(u"Done", 512.0f, 300.0f);
    fSettle(box);
    const size_t shown = fDrawn(box);
    EXPECT_GE(shown, 3u) << "backdrop, back and OK";
    box.fHide();
    EXPECT_FLOAT_EQ(box.slide.speed, 0.9875f);
    EXPECT_EQ(fAlpha(*box.backdrop), 255);
    // On its way out the box takes no answer: one OK is acted on once.
    EXPECT_EQ(fFrame(box, KEY_ENTER), 0);
    fSettle(box);
    EXPECT_FLOAT_EQ(box.fY(), -300.0f);
    EXPECT_EQ(fAlpha(*box.backdrop), 0);
    // Visibility is checked one update after the slide has ended, which gives the box a frame in
    // which to find itself above the window and close.
    EXPECT_EQ(fFrame(box), 0);
    EXPECT_FALSE(box.fVisible());
    EXPECT_EQ(fFrame(box, KEY_ENTER), 0);
    EXPECT_EQ(fDrawn(box), 0u);
}

TEST_F(MessageBox, QuestionDrawsCancelNoticeDoesNot) {
    STORE_MESSAGE_BOX question(nullptr, FADE), notice(nullptr, FADE);
    question.fShowQuestion(1, u"?", 512.0f, 300.0f);
    notice.fShowNotice(u"!", 512.0f, 300.0f);
    // Both texts are one character long, so the cancel button is the single quad that sets the
    // counts apart.
    EXPECT_EQ(fDrawn(question), fDrawn(notice) + 1);
}

// Leaving a box behind counts only while it is shown. It then slides out without taking answers,
// and the next show clears the mark so the same box can be used again.
TEST_F(MessageBox, ABoxLeftBehindStopsAskingAndClosesAndAShownBoxIsNoLongerLeft) {
    STORE_MESSAGE_BOX box(nullptr, FADE);
    box.fLeaveBehind();
    EXPECT_FALSE(box.leftBehind) << "a hidden box is nobody's to leave";
    box.fShowQuestion(1, u"Quit?", 512.0f, 300.0f);
    fSettle(box);
    box.fLeaveBehind();
    EXPECT_TRUE(box.leftBehind);
    EXPECT_TRUE(box.fLeaving()) << "nobody is left to answer it";
    EXPECT_EQ(fFrame(box, KEY_ENTER), 0);
    fSettle(box);
    fFrame(box);
    EXPECT_FALSE(box.fVisible());
    box.fShowNotice(u"!", 512.0f, 300.0f);
    EXPECT_FALSE(box.leftBehind);
}

TEST_F(MessageBox, PlayerBoxEntryFollowsTheBoxAndIsEmptiedWhenAsking) {
    SELECT_PLAYER_MSG_BOX box(nullptr, FADE, nullptr);
    // Old text and a raised error are planted first, so the checks below prove that asking for a
    // name resets both.
    box.entry->text = u"old";
    box.errorShown = true;
    box.fAskName(1, u"Enter your name", 612.0f, 384.0f);
    EXPECT_TRUE(box.entryOn);
    EXPECT_TRUE(box.questionMode);
    EXPECT_FALSE(box.errorShown);
    EXPECT_TRUE(box.fEnteredText().empty());
    EXPECT_TRUE(box.entry->hot) << "the entry takes the keyboard at once";
    fSettle(box);
    EXPECT_FLOAT_EQ(box.entry->node.position.x, 612.0f);
    // The entry shares the box's x and sits 20 above its y: 384 - 20 = 364.
    EXPECT_FLOAT_EQ(box.entry->node.position.y, 364.0f);
    // A plain question on the same box takes the entry away again and replaces the tag.
    box.fAsk(2, u"Quit?", 512.0f, 384.0f);
    EXPECT_FALSE(box.entryOn);
    EXPECT_EQ(box.tag, 2);
}

}  // namespace
}  // namespace KOR

#pragma once
// STORE_MESSAGE_BOX, the modal box of every screen: a notice with OK, a question with OK and
// cancel, or a choice between two answers written on plates, with cancel; it slides in from above
// the window over a darkening backdrop. update() reports the answer; an answer never closes the box
// (its owner reacts, then calls fHide), cancel closes it. The screen that shows a box runs it; when
// that screen is left before the box has closed (an answer that leads to another screen), the box is
// left behind: the game manager runs it until it has gone. The box owns its
// sprites and buttons and gives its pictures back to the resource loader when destroyed; the sound
// manager and the font it draws with are the owner's.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/fade_slide.h"

namespace KOR {
class KC_FOCUS_ORDER;
class KC_SPRITE;
class KC_FONT;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_SOUND_MANAGER;

class STORE_MESSAGE_BOX {
public:
    static constexpr float OFF_SCREEN_Y = -300.0f;
    static constexpr float HIDE_SPEED = 0.9875f;
    static constexpr int OK = 1;
    static constexpr int CANCEL = -1;
    static constexpr int SECOND = 2;  // a choice's second answer (its first is OK)

    // fadeTime: fade_in_out_time, the duration of every slide and fade of the box.
    STORE_MESSAGE_BOX(MAHJONG_SOUND_MANAGER* sounds, float fadeTime);
    virtual ~STORE_MESSAGE_BOX();
    STORE_MESSAGE_BOX(const STORE_MESSAGE_BOX&) = delete;
    STORE_MESSAGE_BOX& operator=(const STORE_MESSAGE_BOX&) = delete;

    // The back at (x, y); OK at (x - 60, y + 150) in question mode, else (x, y + 150); cancel at
    // (x + 60, y + 150).
    virtual void fSetPosition(float x, float y);
    void fShowNotice(const std::u16string& message, float x, float y);
    void fShowQuestion(int questionTag, const std::u16string& message, float x, float y);
    // A question answered by one of two plates (OK the first, SECOND the second; Enter is the first)
    // or cancel (Escape). The plates' words are written in wordFont.
    void fShowChoice(int questionTag, const std::u16string& message, const std::u16string& first,
                     const std::u16string& second, float x, float y);
    // Slides the box out above the window and fades the backdrop out.
    void fHide();
    // The screen that showed the box is being left: a box still asking is hidden (nobody is left to
    // take its answer), and whoever runs the screens runs the box until it has closed.
    void fLeaveBehind();
    // One frame: OK (1, Enter also answers), SECOND (a choice's second plate), cancel (-1, Escape also
    // answers; questions and choices only) or 0.
    int fUpdate();
    virtual void fDraw(KOR::KC_FONT* font);
    // OK, and cancel for a question, while the box takes answers; the keys start on OK.
    virtual void fFocusOrder(KOR::KC_FOCUS_ORDER& order);

    bool fVisible() const { return questionMode || noticeMode || choiceMode; }
    // Seconds until the box changes by itself (the frame loop may rest that long): at once while it
    // slides or its backdrop fades; never otherwise, nor while it is not shown.
    virtual float fQuietFor() const;
    // True from fHide until the box has closed: answers are no longer taken.
    bool fLeaving() const { return slide.active && slide.target == OFF_SCREEN_Y; }
    float fX() const;
    float fY() const;

    bool questionMode = false;
    bool noticeMode = false;
    bool choiceMode = false;
    bool leftBehind = false;                   // its screen was left while it showed (until it shows again)
    MAHJONG_SLIDE slide;                       // the box's y
    MAHJONG_FADE fade;                         // the backdrop's alpha
    std::unique_ptr<KOR::KC_SPRITE> backdrop;  // "Dark_back.png" over the whole window
    int tag = 0;
    std::unique_ptr<KOR::KC_SPRITE> back;  // "Message_back.png", centred on the box position
    std::unique_ptr<KOR::KC_PUSH_BUTTON> okButton, cancelButton;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> firstChoice, secondChoice;  // the choice's plates
    std::u16string text, firstWord, secondWord;
    KOR::KC_FONT* wordFont = nullptr;  // the plates' words; the owner's
    float fadeTime = 0.0f;
    MAHJONG_SOUND_MANAGER* sounds = nullptr;

protected:
    void fStartShow(const std::u16string& message, float x, float y);
    void fDrawText(KOR::KC_FONT* font, float x, float y) const;
    std::vector<KOR::KC_TEXTURE*> subscriptions;  // the sprites' pictures, given back at the end
};

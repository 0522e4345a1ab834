/*
 * Runs a modal box that a show call puts in one of three modes, each held as a flag. The call
 * parks the box above the window and starts its slide and the backdrop's fade; fUpdate then moves
 * it and reads its buttons, and fDraw paints what the mode needs. The same flags mean "visible",
 * so they stay set while the box slides out and fUpdate clears them only once it rests above the
 * window. The owner has to keep calling fUpdate after fHide, or the box never counts as closed.
 */
#include "game/screens/message_box.h"

#include <limits>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/sound_manager.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {
constexpr float BUTTONS_BELOW = 150.0f, BUTTONS_APART = 60.0f, TEXT_ABOVE = 6.0f;
// A choice: its question higher up, the two plates side by side under it, cancel below them.
constexpr float CHOICE_TEXT_ABOVE = 60.0f, PLATES_BELOW = 65.0f, PLATES_APART = 100.0f, PLATE_WORD_DOWN = 7.0f;
}  // namespace

STORE_MESSAGE_BOX::STORE_MESSAGE_BOX(MAHJONG_SOUND_MANAGER* sounds, float fadeTime)
    : fadeTime(fadeTime), sounds(sounds) {
    backdrop = fWindowBackdrop("Dark_back.png", subscriptions);
    back = fCentredSprite("Message_back.png", subscriptions);
    okButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Ok_middle.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    cancelButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Delete_middle.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    firstChoice = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Credits_button.png"));
    secondChoice = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Credits_button.png"));
    // Needs all five parts built. With no mode flag set yet, the box starts parked and invisible.
    fSetPosition(0.0f, OFF_SCREEN_Y);
}

// Gives back the pictures of the backdrop and the back, the two sprites that put theirs in the
// list.
STORE_MESSAGE_BOX::~STORE_MESSAGE_BOX() { fUnsubscribeAll(subscriptions); }

float STORE_MESSAGE_BOX::fX() const { return back->node->position.x; }
float STORE_MESSAGE_BOX::fY() const { return back->node->position.y; }

// Reads the mode flags to place the buttons, so a show call sets them before fStartShow. A choice
// centred at (400, 300) has plates at (300, 365) and (500, 365) and cancel at (400, 450); a
// question there has OK at (340, 450) and cancel at (460, 450).
void STORE_MESSAGE_BOX::fSetPosition(float x, float y) {
    back->fSetPosition(x, y);
    okButton->node->fSetPosition(questionMode ? x - BUTTONS_APART : x, y + BUTTONS_BELOW);
    cancelButton->node->fSetPosition(choiceMode ? x : x + BUTTONS_APART, y + BUTTONS_BELOW);
    firstChoice->node->fSetPosition(x - PLATES_APART, y + PLATES_BELOW);
    secondChoice->node->fSetPosition(x + PLATES_APART, y + PLATES_BELOW);
}

// Starts from above the window even if the box was already showing, so a second message slides in
// afresh and also ends any leaving behind.
void STORE_MESSAGE_BOX::fStartShow(const std::u16string& message, float x, float y) {
    text = message;
    leftBehind = false;
    fSetPosition(x, OFF_SCREEN_Y);
    slide.fStart(OFF_SCREEN_Y, y, fadeTime);
    fade.fStart(backdrop.get(), true, fadeTime);
}

void STORE_MESSAGE_BOX::fShowNotice(const std::u16string& message, float x, float y) {
    tag = 0;
    noticeMode = true;
    questionMode = choiceMode = false;
    fStartShow(message, x, y);
}

void STORE_MESSAGE_BOX::fShowQuestion(int questionTag, const std::u16string& message, float x, float y) {
    tag = questionTag;
    questionMode = true;
    noticeMode = choiceMode = false;
    cancelButton->fEnable();
    fStartShow(message, x, y);
}

void STORE_MESSAGE_BOX::fShowChoice(int questionTag, const std::u16string& message, const std::u16string& first,
                                    const std::u16string& second, float x, float y) {
    tag = questionTag;
    choiceMode = true;
    questionMode = noticeMode = false;
    firstWord = first;
    secondWord = second;
    for (KC_PUSH_BUTTON* button : {cancelButton.get(), firstChoice.get(), secondChoice.get()}) button->fEnable();
    fStartShow(message, x, y);
}

// Starts from the present y, so a box hidden halfway in turns back from there. The target must be
// OFF_SCREEN_Y, as fLeaving recognises the way out by it.
void STORE_MESSAGE_BOX::fHide() {
    slide.fStart(fY(), OFF_SCREEN_Y, fadeTime);
    slide.speed = HIDE_SPEED;
    fade.fStart(backdrop.get(), false, fadeTime);
}

void STORE_MESSAGE_BOX::fLeaveBehind() {
    if (!fVisible()) return;
    if (!fLeaving()) fHide();
    leftBehind = true;
}

int STORE_MESSAGE_BOX::fUpdate() {
    if (!fVisible()) return 0;
    const float dt = gFrameDelta;
    fade.fUpdate(dt);
    if (slide.active) {
        slide.fUpdate(dt);
        fSetPosition(fX(), slide.value);
    }
    // Closed means at rest with a negative y. A box shown at a negative y would therefore close as
    // soon as it arrived.
    if (!slide.active && fY() < 0.0f) {
        questionMode = noticeMode = choiceMode = false;
        return 0;
    }
    // A box on its way out takes no more answers, so one OK cannot be acted on twice.
    if (fLeaving()) return 0;
    const bool keys = gInput != nullptr;
    int result = 0;
    // In a choice the first plate takes the place of OK, and Enter with it. Answers are accepted
    // during the slide in as well, not just at rest.
    KC_PUSH_BUTTON* const first = choiceMode ? firstChoice.get() : okButton.get();
    if (first->fUpdate() == KC_PUSH_BUTTON::CLICKED || (keys && gInput->fReleased(KEY_ENTER))) {
        if (sounds) sounds->fPlay("button_click.ogg");
        result = OK;
    }
    // Skipped when the first answer was given this frame, so one frame cannot turn OK into SECOND.
    if (choiceMode && result == 0 && secondChoice->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        if (sounds) sounds->fPlay("button_click.ogg");
        result = SECOND;
    }
    // Tested last and returned directly, so cancel wins over an OK of the same frame: Enter and
    // Escape released together give CANCEL.
    if ((questionMode || choiceMode) &&
        (cancelButton->fUpdate() == KC_PUSH_BUTTON::CLICKED || (keys && gInput->fReleased(KEY_ESCAPE)))) {
        if (sounds) sounds->fPlay("button_click.ogg");
        fHide();
        return CANCEL;
    }
    return result;
}

float STORE_MESSAGE_BOX::fQuietFor() const {
    return fVisible() && (slide.active || fade.active) ? 0.0f : std::numeric_limits<float>::infinity();
}

void STORE_MESSAGE_BOX::fDrawText(KC_FONT* font, float x, float y) const {
    if (!font || text.empty()) return;
    font->fSetColor(fGetConsts()->goldenColor);
    font->fDrawTextW(x, y, text.c_str());
}

void STORE_MESSAGE_BOX::fDraw(KC_FONT* font) {
    if (!fVisible()) return;
    backdrop->fDraw();
    back->fDraw();
    fDrawText(font, fX(), fY() - (choiceMode ? CHOICE_TEXT_ABOVE : TEXT_ABOVE));
    if (choiceMode) {
        firstChoice->fDraw();
        secondChoice->fDraw();
        cancelButton->fDraw();
        if (!wordFont) return;
        // The font belongs to the owner, so its alignment is put back after the words are drawn.
        const int alignment = wordFont->alignment;
        wordFont->fSetAlignment(0);
        wordFont->fSetColor(fGetConsts()->goldenColor);
        for (const auto& [plate, word] : {std::pair{firstChoice.get(), &firstWord}, {secondChoice.get(), &secondWord}})
            wordFont->fDrawTextW(plate->node->position.x, plate->node->position.y + PLATE_WORD_DOWN, word->c_str());
        wordFont->fSetAlignment(alignment);
        return;
    }
    okButton->fDraw();
    if (questionMode) cancelButton->fDraw();
}

void STORE_MESSAGE_BOX::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (!fVisible() || fLeaving()) return;
    order.fAdd(*okButton);
    if (questionMode) order.fAdd(*cancelButton);
}

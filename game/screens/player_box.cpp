/*
 * Adds a name entry and an error line to the message box. The two ways of asking set entryOn and
 * then let the base box show its question; that flag decides whether the entry is updated, drawn
 * and offered to the keys. A caller asking for a name runs fUpdateWithEntry and reads the text
 * once OK comes back.
 */
#include "game/screens/player_box.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/globals.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"

using namespace KOR;

namespace {

constexpr int FIELD_WIDTH = 300, FIELD_HEIGHT = 40;
constexpr uint32_t FIELD_COLOUR = 0xF0F6EEDA;  // ivory, a touch translucent over the parchment
constexpr float MESSAGE_ABOVE_ENTRY = 46.0f;

// The entry field: a plain ivory rectangle owned by the render device.
KC_TEXTURE* fEntryField() {
    // Without a render device, or if the texture cannot be made, the entry gets a null picture.
    if (!gRender) return nullptr;
    KC_TEXTURE* texture = gRender->fCreateTexture(FIELD_WIDTH, FIELD_HEIGHT);
    if (!texture) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(FIELD_WIDTH) * FIELD_HEIGHT, FIELD_COLOUR);
    gRender->fTextureUpload(texture, pixels.data());
    return texture;
}

}  // namespace

SELECT_PLAYER_MSG_BOX::SELECT_PLAYER_MSG_BOX(MAHJONG_SOUND_MANAGER* sounds, float fadeTime, KC_FONT* entryFont)
    : STORE_MESSAGE_BOX(sounds, fadeTime), entry(std::make_unique<KC_GUI_LINEBOX>(0, fEntryField(), entryFont)) {
    entry->fSetMaxLength(MAX_NAME);
    entry->fSetAlignment(0);
    // Comes after the entry exists, so that box and entry are both parked off the screen.
    fSetPosition(0.0f, OFF_SCREEN_Y);
}

SELECT_PLAYER_MSG_BOX::~SELECT_PLAYER_MSG_BOX() = default;

void SELECT_PLAYER_MSG_BOX::fSetPosition(float x, float y) {
    STORE_MESSAGE_BOX::fSetPosition(x, y);
    if (entry) entry->fSetPosition(x, y - ENTRY_ABOVE);
}

void SELECT_PLAYER_MSG_BOX::fAskName(int questionTag, const std::u16string& message, float x, float y) {
    entryOn = true;
    errorShown = false;
    entry->text.clear();
    // The caret goes back with the text, or it would point past the end of the emptied string.
    entry->caret = 0;
    entry->hot = true;
    entry->fResetBlink();
    fShowQuestion(questionTag, message, x, y);
}

void SELECT_PLAYER_MSG_BOX::fAsk(int questionTag, const std::u16string& message, float x, float y) {
    entryOn = false;
    errorShown = false;
    fShowQuestion(questionTag, message, x, y);
}

std::u16string SELECT_PLAYER_MSG_BOX::fEnteredText() const { return entry->fGetText(); }

int SELECT_PLAYER_MSG_BOX::fUpdateWithEntry() {
    // The entry runs before the box, so its text is up to date when the box answers OK. A box on
    // its way out takes no more typing.
    if (entryOn && fVisible() && !fLeaving()) entry->fUpdate();
    return fUpdate();
}

float SELECT_PLAYER_MSG_BOX::fQuietFor() const {
    const float box = STORE_MESSAGE_BOX::fQuietFor();
    // The sooner of the two counts: a box quiet for 2 s with a blink due in 0.3 s gives 0.3.
    return entryOn && fVisible() && !fLeaving() ? std::min(box, entry->fNextBlinkIn()) : box;
}

// With the entry on, the parts are drawn one by one because the message moves up. A box centred at
// y 384 has its entry at 364, the message at 318 and the error at 414.
void SELECT_PLAYER_MSG_BOX::fDraw(KC_FONT* font) {
    if (!entryOn) {
        STORE_MESSAGE_BOX::fDraw(font);
        return;
    }
    if (!fVisible()) return;
    backdrop->fDraw();
    back->fDraw();
    const float entryY = fY() - ENTRY_ABOVE;
    fDrawText(font, fX(), entryY - MESSAGE_ABOVE_ENTRY);
    if (entry->font) entry->font->fSetColor(0xFF000000);
    entry->fDraw();
    if (errorShown && !errorText.empty() && font) {
        font->fSetColor(fGetConsts()->goldenColor);
        font->fDrawTextW(fX(), entryY + ERROR_BELOW, errorText.c_str());
    }
    okButton->fDraw();
    if (questionMode) cancelButton->fDraw();
}

void SELECT_PLAYER_MSG_BOX::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (entryOn && fVisible() && !fLeaving()) {
        order.fAdd(*entry);
        order.fPrefer(entry.get());
    }
    STORE_MESSAGE_BOX::fFocusOrder(order);
}

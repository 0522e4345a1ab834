#pragma once
// SELECT_PLAYER_MSG_BOX, the message box of the player dialogs: the message box with a one-line
// name entry 20 pixels above the box centre (shown when entryOn is set) and an error text 50 pixels
// below the entry (shown while errorShown is set). The entry is drawn on a plain field made by the
// render device; its font is the owner's.
#include <memory>
#include <string>

#include "game/screens/message_box.h"

namespace KOR {
class KC_GUI_LINEBOX;
}

class SELECT_PLAYER_MSG_BOX : public STORE_MESSAGE_BOX {
public:
    static constexpr float ENTRY_ABOVE = 20.0f;
    static constexpr float ERROR_BELOW = 50.0f;
    static constexpr int MAX_NAME = 24;

    // entryFont: the font the entry types in (not owned).
    SELECT_PLAYER_MSG_BOX(MAHJONG_SOUND_MANAGER* sounds, float fadeTime, KOR::KC_FONT* entryFont);
    ~SELECT_PLAYER_MSG_BOX() override;

    void fSetPosition(float x, float y) override;
    // A question with the name entry: emptied, error hidden, and holding the keyboard at once.
    void fAskName(int questionTag, const std::u16string& message, float x, float y);
    // A question without the entry.
    void fAsk(int questionTag, const std::u16string& message, float x, float y);
    // With the entry on: the message above the entry, the entry's text in opaque black, and the
    // error text below it while errorShown.
    void fDraw(KOR::KC_FONT* font) override;
    // The name entry first (where the keys start), then OK and cancel.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Runs the entry as well as the box; same results as the box.
    int fUpdateWithEntry();
    // The box's, or sooner the entry's caret blinking.
    float fQuietFor() const override;
    std::u16string fEnteredText() const;

    bool entryOn = false;
    bool errorShown = false;
    std::u16string errorText;
    std::unique_ptr<KOR::KC_GUI_LINEBOX> entry;
};

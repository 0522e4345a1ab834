/*
 * Builds the credits from numbered string-table keys and shows them on a panel that slides between
 * a place above the window and its centre. Opening starts a slide and a backdrop fade together,
 * and closing starts the same pair the other way. The slide's target tells the two directions
 * apart, so input counts only while the panel rests at the centre. Drawing follows the panel's
 * current y, so the lines and the OK button travel with it.
 */
#include "game/screens/credits_panel.h"

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// OK sits inside the frame's lower left corner, as on the help panel.
constexpr float OK_INSIDE = 80.0f;
constexpr uint32_t WHITE = 0xFFFFFFFF;

// Scans the entries in order and takes the first with this key; text is left untouched when none
// matches.
bool fHas(const KC_LOCMAN& strings, const std::string& key, std::u16string& text) {
    for (const auto& entry : strings.entries)
        if (entry->key == key) {
            text = fToUtf16(entry->value);
            return true;
        }
    return false;
}

}  // namespace

// A gap in the numbering hides everything after it: with credits_1, credits_2_b and credits_4 the
// list holds two lines, because n = 3 finds no key.
std::vector<MAHJONG_CREDITS_LINE> fBuildCreditsLines(const KC_LOCMAN& strings) {
    std::vector<MAHJONG_CREDITS_LINE> lines;
    for (int n = 1;; ++n) {
        const std::string key = "credits_" + std::to_string(n);
        std::u16string text;
        if (fHas(strings, key, text))
            lines.emplace_back(1, text);
        else if (fHas(strings, key + "_b", text))
            lines.emplace_back(2, text);
        else if (fHas(strings, key + "_company", text))
            lines.emplace_back(3, text);
        else
            break;
    }
    return lines;
}

// The gap depends on both neighbours: a plain line after a heading gets 24 + 7 = 31, a company
// after a company 40 - 7 = 33, a plain line after a company 17.
float fCreditsAdvance(int type, int previousType) {
    float advance = type == 1 ? 24.0f : 40.0f;
    if (previousType == 2) advance += 7.0f;
    if (previousType == 3) advance -= 7.0f;
    return advance;
}

MAHJONG_CREDITS_PANEL::MAHJONG_CREDITS_PANEL(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    lines = fBuildCreditsLines(manager.strings);
    back = fCentredSprite("Credits_back.png", _subscriptions);
    fHoldFontPage(manager.boldStrokeFont.get(), _subscriptions);  // the headings
    ok = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("Ok_middle.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    // Comes last because fPlace moves both the back and the button, which must exist by then.
    fPlace(OFF_SCREEN_Y);
}

// The button and sprite go before the textures they show are unsubscribed.
MAHJONG_CREDITS_PANEL::~MAHJONG_CREDITS_PANEL() {
    ok.reset();
    back.reset();
    fUnsubscribeAll(_subscriptions);
}

void MAHJONG_CREDITS_PANEL::fPlace(float y) {
    const float x = fWindowWidth() / 2.0f;
    back->fSetPosition(x, y);
    // OK is measured from the back's lower left corner: for a back 600 wide its x is 220 left of
    // the middle.
    ok->node->fSetPosition(x - back->width / 2.0f + OK_INSIDE, y + back->height / 2.0f - OK_INSIDE);
}

void MAHJONG_CREDITS_PANEL::fOpen() {
    shown = true;
    ok->fEnable();
    slide.fStart(back->node->position.y, fWindowHeight() / 2.0f, manager.times.fadeTime);
    fade.fStart(manager.darkBack[1].get(), true, manager.times.fadeTime);
}

bool MAHJONG_CREDITS_PANEL::fUpdate() {
    if (!shown) return false;
    fade.fUpdate(gFrameDelta);
    if (slide.active) {
        slide.fUpdate(gFrameDelta);
        fPlace(slide.value);
        // The exact float comparison holds because closing starts the slide with this same
        // constant.
        if (!slide.active && slide.target == OFF_SCREEN_Y) shown = false;
        return shown;
    }
    if (slide.target == OFF_SCREEN_Y) return shown;
    const bool keys = gInput && (gInput->fReleased(KEY_ENTER) || gInput->fReleased(KEY_ESCAPE));
    // The button is asked first, so it is updated even on a frame when a key closes the panel.
    if (ok->fUpdate() == KC_PUSH_BUTTON::CLICKED || keys) {
        fPlaySound(manager.sounds, "button_click.ogg");
        slide.fStart(back->node->position.y, OFF_SCREEN_Y, manager.times.fadeTime);
        fade.fStart(manager.darkBack[1].get(), false, manager.times.fadeTime);
    }
    return shown;
}

void MAHJONG_CREDITS_PANEL::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (shown && !slide.active && slide.target != OFF_SCREEN_Y) order.fAdd(*ok);
}

void MAHJONG_CREDITS_PANEL::fDraw() {
    if (!shown) return;
    if (manager.darkBack[1]) manager.darkBack[1]->fDraw();
    back->fDraw();
    ok->fDraw();
    const float x = fWindowWidth() / 2.0f;
    // The lines stand as a block in the middle of the panel, clear of its top border.
    float span = 0.0f;
    // Sums the advances between lines, so types 2, 1, 1 give 31 + 24 = 55 and the first line
    // stands 27.5 above the panel's middle.
    for (size_t i = 1; i < lines.size(); ++i) span += fCreditsAdvance(lines[i].first, lines[i - 1].first);
    float y = back->node->position.y - span / 2.0f;
    int previous = -1;
    const uint32_t golden = fGetConsts()->goldenColor;
    for (const auto& [type, text] : lines) {
        if (previous >= 0) y += fCreditsAdvance(type, previous);
        previous = type;
        KC_FONT* font = type == 1   ? manager.regularFont.get()
                        : type == 2 ? manager.boldFont.get()
                                    : manager.boldStrokeFont.get();
        // The advance is already added, so a line without its font leaves its space empty and the
        // others keep their places.
        if (!font) continue;
        font->fSetColor(type == 3 ? WHITE : golden);
        font->fDrawTextW(x, y, text.c_str());
        // The fonts are the manager's and shared, so the white of a company line must not stay
        // set.
        font->fSetColor(golden);
    }
}

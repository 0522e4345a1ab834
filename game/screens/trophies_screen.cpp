#include "game/screens/trophies_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/globals.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/trophies.h"
#include "game/screens/awards.h"
#include "game/screens/game_manager.h"
#include "game/screens/menu_panel.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float SHELF_HEIGHT = 48.0f;
constexpr float SHELF_ABOVE_BOTTOM = 110.0f;
constexpr float ROW_STEP = 200.0f;  // the three boards, one under each row of trophies
constexpr float LABEL_ABOVE_BOTTOM = 37.0f;
constexpr float TITLE_RIGHT = 65.0f, TITLE_Y = 50.0f;
constexpr float FORWARD_RIGHT = 95.0f, BACK_LEFT = 35.0f;  // the arrow beside the page label
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t PLATE_COLOUR = 0xE61E0E08;  // dark lacquer, nearly opaque
constexpr float TEXT_GAP = 12.0f;              // between a picture and its card, and before the next picture
constexpr float PADDING = 8.0f;                // the plate round the words
constexpr float UNDER_TITLE = 100.0f;          // the first row's cards start under the screen's title
constexpr float BOARD_TOP = 18.0f;             // a trophy stands this far into its board
constexpr float PAGE_MARGIN = 14.0f;           // the cards end this far inside the window's right edge
// The shelf's trophies are drawn smaller than the award box shows them, leaving their texts room
// beside them.
constexpr float TROPHY_SCALE = 0.8f;
constexpr int DIMMING = 150;  // alpha of the shade over the backdrop's light window panes

std::u16string fPageLabel(MAHJONG_GAME_MANAGER& manager, int page) {
    return manager.fText("page") + u" " + static_cast<char16_t>(u'0' + page) + u"/" +
           static_cast<char16_t>(u'0' + SHELF_PAGES);
}

}  // namespace

MAHJONG_TROPHIES_SCREEN::MAHJONG_TROPHIES_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);

    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    bigFont = fMakeGameFont(manager.strings, "big_font_fnt", "big_font_png", -3, _subscriptions);
    forwardButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    backButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("LeftPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    // The golden texts stand over the backdrop's light window panes: a shade keeps them legible.
    dimmer = fWindowBackdrop("Dark_back.png", _subscriptions);
    fSetAlpha(*dimmer, DIMMING);
    plate = std::make_unique<KC_SPRITE>(fSubscribe("Dark_back.png", _subscriptions));
    plate->fSetPivot(1);
    plate->fSetColor(PLATE_COLOUR);
    shelf = std::make_unique<KC_SPRITE>(fSubscribe("shelf.png", _subscriptions));
    // Long enough to reach both edges of the window on every page.
    shelf->fSetSize(2.0f * (w + (SHELF_PAGES - 1) * SHELF_PAGE_WIDTH), SHELF_HEIGHT);
    shelf->fSetPivot(0);
    shelf->fSetPosition(w + PARKED_RIGHT, h - SHELF_ABOVE_BOTTOM);
    fBuildTrophies();
    fPlacePageButtons();
}

MAHJONG_TROPHIES_SCREEN::~MAHJONG_TROPHIES_SCREEN() {
    // The buttons give back the pictures they were made with.
    forwardButton.reset();
    backButton.reset();
    trophies.clear();
    shelf.reset();
    dimmer.reset();
    bigFont.reset();
    fUnsubscribeAll(_subscriptions);
}

float MAHJONG_TROPHIES_SCREEN::fShelfX() const { return shelf->node->position.x; }

void MAHJONG_TROPHIES_SCREEN::fBuildTrophies() {
    const pugi::xml_document* document = gLoader ? gLoader->fLoadXml("trophies.xml") : nullptr;
    trophies.clear();
    labels.clear();
    // The trophies stand where the strip is now: page 1 lies at the window when the shelf is at x = W.
    const float dx = fShelfX() - static_cast<float>(fWindowWidth());
    std::vector<KC_VEC2> places;
    for (int id : fShelfIds(manager.player)) {
        auto trophy = std::make_unique<MAHJONG_TROPHY>(id, document, manager.strings);
        float x = 0.0f, y = 0.0f;
        fTrophyPlace(trophy->id, fWindowWidth(), fWindowHeight(), x, y);
        const bool left = std::fmod(x, SHELF_PAGE_WIDTH) < static_cast<float>(fWindowWidth()) / 2.0f;
        x -= left ? LEFT_SLOT_SHIFT : RIGHT_SLOT_SHIFT;
        trophy->sprite->fSetPosition(x + dx, y);
        trophy->sprite->fSetScale(TROPHY_SCALE);
        places.push_back({x, y});
        trophies.push_back(std::move(trophy));
    }
    // The trophies took what they show from the document; it is not kept for them.
    if (document) gLoader->fUnscribeXml(document);
    for (size_t i = 0; i < trophies.size(); ++i) labels.push_back(fLabel(*trophies[i], places[i].x, places[i].y));
}

MAHJONG_SHELF_LABEL MAHJONG_TROPHIES_SCREEN::fLabel(const MAHJONG_TROPHY& trophy, float x, float y) const {
    MAHJONG_SHELF_LABEL label;
    const KC_FONT* titleFont = manager.boldFont.get();
    const KC_FONT* textFont = manager.regularFont.get();
    if (!titleFont || !textFont) return label;
    const float w = static_cast<float>(fWindowWidth());
    // The room ends at the next picture to the right on the row, or inside the page's right edge
    // as the window shows it.
    const float pageLeft = std::floor(x / SHELF_PAGE_WIDTH) * SHELF_PAGE_WIDTH;
    float right = pageLeft + w - PAGE_MARGIN;
    for (const auto& other : trophies) {
        const KC_SPRITE& picture = *other->sprite;
        const float ox = picture.node->position.x - fShelfX() + w;
        const float left = ox - TROPHY_SCALE * static_cast<float>(picture.width) / 2.0f - TEXT_GAP;
        if (picture.node->position.y == y && ox > x && left < right) right = left;
    }
    const float half = TROPHY_SCALE * static_cast<float>(trophy.sprite->width) / 2.0f;
    label.x = half + TEXT_GAP + PADDING;
    // Between the board above (or the screen's title) and the trophy's own board.
    const float rowTop = y - BOARD_TOP - ROW_STEP + SHELF_HEIGHT;
    const float top = std::max(rowTop, UNDER_TITLE) + PADDING, bottom = y - BOARD_TOP - PADDING;
    label.card = fTrophyCard(trophy, *titleFont, *textFont, right - PADDING - (x + label.x), bottom - top);
    const float middle = -TROPHY_SCALE * static_cast<float>(trophy.sprite->height) / 2.0f;
    label.y = std::max(top - y, std::min(middle - label.card.height / 2.0f, bottom - y - label.card.height));
    label.plateX0 = label.x - PADDING;
    label.plateY0 = label.y - PADDING;
    label.plateX1 = label.x + label.card.width + PADDING;
    label.plateY1 = label.y + label.card.height + PADDING;
    return label;
}

void MAHJONG_TROPHIES_SCREEN::fChangeLanguage() {
    if (bigFont) fReloadGameFont(*bigFont, manager.strings, "big_font_fnt", "big_font_png", -3, {this});
}

void MAHJONG_TROPHIES_SCREEN::fRebuild() { fBuildTrophies(); }

void MAHJONG_TROPHIES_SCREEN::fPlacePageButtons() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    const float label = manager.regularFont
                            ? static_cast<float>(manager.regularFont->fLineWidthW(fPageLabel(manager, page).c_str()))
                            : 0.0f;
    forwardButton->node->fSetPosition(w / 2.0f + label / 2.0f + FORWARD_RIGHT, h - LABEL_ABOVE_BOTTOM);
    backButton->node->fSetPosition(w / 2.0f - label / 2.0f + BACK_LEFT, h - LABEL_ABOVE_BOTTOM);
}

void MAHJONG_TROPHIES_SCREEN::fTurnTo(int newPage) {
    fPlaySound(manager.sounds, "button_click.ogg");
    page = newPage;
    // The strip moves by exactly the distance between its pages: each page stands where page 1 stood.
    slide.fStart(fShelfX(), static_cast<float>(fWindowWidth()) - static_cast<float>(page - 1) * SHELF_PAGE_WIDTH,
                 manager.effects.trophyBrowseSpeed);
    fPlacePageButtons();
}

void MAHJONG_TROPHIES_SCREEN::fMoveStrip(float dx) {
    shelf->node->position.x += dx;
    for (auto& trophy : trophies) trophy->sprite->node->position.x += dx;
}

void MAHJONG_TROPHIES_SCREEN::fEnter(int) {
    closingTo = -1;
    page = 1;
    fPlacePageButtons();
    slide.fStart(fShelfX(), static_cast<float>(fWindowWidth()), manager.times.fadeTime);
}

void MAHJONG_TROPHIES_SCREEN::fCloseTo(int next) {
    closingTo = next;
    manager.nextScreen = next;
    slide.fStart(fShelfX(), static_cast<float>(fWindowWidth()) + PARKED_RIGHT, manager.times.fadeTime);
}

void MAHJONG_TROPHIES_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (slide.active || closingTo >= 0 || manager.nextScreen != TROPHIES_SCREEN) return;
    if (page > 1) order.fAdd(*backButton);
    if (page < SHELF_PAGES) order.fAdd(*forwardButton);
    if (manager.menuPanel) manager.menuPanel->fFocusOrder(order);
}

int MAHJONG_TROPHIES_SCREEN::fUpdate() {
    // The menu panel's half first: its tabs set the next screen, which the shelf then makes way for.
    if (manager.menuPanel) manager.menuPanel->fUpdate();
    if (slide.active) {
        fMoveStrip(slide.fUpdate(gFrameDelta));
        if (slide.active) return 0;
    }
    if (closingTo >= 0) {
        // Back to the title: the menu panel changes screens once it has left.
        if (manager.menuPanel && manager.menuPanel->leaving) return 0;
        closingTo = -1;
        manager.loadMenus();
        return 0;
    }
    if (manager.nextScreen != TROPHIES_SCREEN) {
        fCloseTo(manager.nextScreen);
        return 0;
    }
    if (page < SHELF_PAGES && forwardButton->fUpdate() == KC_PUSH_BUTTON::CLICKED)
        fTurnTo(page + 1);
    else if (page > 1 && backButton->fUpdate() == KC_PUSH_BUTTON::CLICKED)
        fTurnTo(page - 1);
    return 0;
}

void MAHJONG_TROPHIES_SCREEN::fDraw() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    if (manager.screenBack) manager.screenBack->fDraw();
    dimmer->fDraw();
    if (bigFont) bigFont->fDrawTextW(w / 2.0f + TITLE_RIGHT, TITLE_Y, manager.fText("trophies_name").c_str());
    for (int row = 0; row < 3; ++row)
        shelf->fDrawAt(fShelfX(), h - SHELF_ABOVE_BOTTOM - ROW_STEP * static_cast<float>(row));
    KC_FONT* titleFont = manager.boldFont.get();
    KC_FONT* textFont = manager.regularFont.get();
    for (const auto& trophy : trophies)
        if (trophy->sprite->texture) trophy->sprite->fDraw();
    if (titleFont && textFont) {
        titleFont->fSetColor(WHITE);
        textFont->fSetColor(fGetConsts()->goldenColor);
        for (size_t i = 0; i < trophies.size() && i < labels.size(); ++i) {
            const KC_TRANSFORM& at = *trophies[i]->sprite->node;
            const MAHJONG_SHELF_LABEL& label = labels[i];
            if (at.position.x + label.plateX1 < 0.0f || at.position.x + label.plateX0 > w) continue;
            plate->fSetSize(label.plateX1 - label.plateX0, label.plateY1 - label.plateY0);
            plate->fDrawAt(at.position.x + label.plateX0, at.position.y + label.plateY0);
            fDrawTrophyCard(label.card, *titleFont, *textFont, at.position.x + label.x, at.position.y + label.y);
        }
        titleFont->fSetColor(fGetConsts()->goldenColor);
    }
    if (page < SHELF_PAGES) forwardButton->fDraw();
    if (page > 1) backButton->fDraw();
    if (textFont)
        textFont->fDrawTextW(w / 2.0f + TITLE_RIGHT, h - LABEL_ABOVE_BOTTOM, fPageLabel(manager, page).c_str());
    // The menu panel is drawn over the shelf here.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}

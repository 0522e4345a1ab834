#include "game/screens/trophies_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/globals.h"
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

constexpr float kShelfHeight = 48.0f;
constexpr float kShelfAboveBottom = 110.0f;
constexpr float kRowStep = 200.0f;  // the three boards, one under each row of trophies
constexpr float kLabelAboveBottom = 37.0f;
constexpr float kTitleRight = 65.0f, kTitleY = 50.0f;
constexpr float kForwardRight = 95.0f, kBackLeft = 35.0f;  // the arrow beside the page label
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kTopLeft = 1;           // font alignment of the shelf's texts
constexpr float kTextGap = 10.0f;     // between a picture and the texts beside it
constexpr float kRoomAbove = 166.0f;  // from a trophy's bottom up to the board above it
// The shelf's trophies are drawn smaller than the award box shows them, leaving their texts room
// beside them.
constexpr float kTrophyScale = 0.8f;
constexpr int kDimming = 150;  // alpha of the shade over the backdrop's light window panes

std::u16string fPageLabel(MAHJONG_GAME_MANAGER& manager, int page) {
    return manager.fText("page") + u" " + static_cast<char16_t>(u'0' + page) + u"/2";
}

// The text's words (line feeds count as blanks) in lines no wider than width; a word wider than
// that keeps a line of its own.
std::u16string fWrap(const KC_FONT& font, const std::u16string& text, float width) {
    std::u16string wrapped, line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::u16string longer = line.empty() ? word : line + u' ' + word;
        if (!line.empty() && static_cast<float>(font.fLineWidthExactW(longer.c_str())) > width) {
            wrapped += (wrapped.empty() ? u"" : u"\n") + line;
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char16_t c : text) {
        if (c == u' ' || c == u'\n')
            place();
        else
            word += c;
    }
    place();
    if (!line.empty()) wrapped += (wrapped.empty() ? u"" : u"\n") + line;
    return wrapped;
}

}  // namespace

MAHJONG_TROPHIES_SCREEN::MAHJONG_TROPHIES_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);

    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    bigFont = fMakeGameFont(manager.strings, "big_font_fnt", "big_font_png", -3, _subscriptions);
    pageButton = std::make_unique<KC_PUSH_BUTTON>(fSubscribe("RightPoint_smoll.png"), nullptr, KC_HIT_SHAPE::CIRCLE);
    // The golden texts stand over the backdrop's light window panes: a shade keeps them legible.
    dimmer = fWindowBackdrop("Dark_back.png", _subscriptions);
    fSetAlpha(*dimmer, kDimming);
    shelf = std::make_unique<KC_SPRITE>(fSubscribe("shelf.png", _subscriptions));
    // Long enough to reach both edges of the window on either page.
    shelf->fSetSize(2.0f * (1.0f - PAGE_TWO_SHELF) * w, kShelfHeight);
    shelf->fSetPivot(0);
    shelf->fSetPosition(w + PARKED_RIGHT, h - kShelfAboveBottom);
    fBuildTrophies();
    fPlacePageButton();
}

MAHJONG_TROPHIES_SCREEN::~MAHJONG_TROPHIES_SCREEN() {
    // The button gives back the picture it was made with.
    page = 1;
    fPlacePageButton();
    pageButton.reset();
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
        trophy->sprite->fSetPosition(x + dx, y);
        trophy->sprite->fSetScale(kTrophyScale);
        places.push_back({x, y});
        trophies.push_back(std::move(trophy));
    }
    for (size_t i = 0; i < trophies.size(); ++i) labels.push_back(fLabel(*trophies[i], places[i].x, places[i].y));
}

MAHJONG_SHELF_LABEL MAHJONG_TROPHIES_SCREEN::fLabel(const MAHJONG_TROPHY& trophy, float x, float y) const {
    MAHJONG_SHELF_LABEL label;
    const KC_FONT* titleFont = manager.boldFont.get();
    const KC_FONT* textFont = manager.regularFont.get();
    if (!titleFont || !textFont) return label;
    const float w = static_cast<float>(fWindowWidth());
    // The room ends at the next picture to the right on the row, or at the edge of the page as the
    // window shows it.
    const bool pageTwo = x >= w;
    float right = pageTwo ? w + (1.0f - PAGE_TWO_SHELF) * w : w;
    for (const auto& other : trophies) {
        const KC_SPRITE& picture = *other->sprite;
        const float ox = picture.node->position.x - fShelfX() + w;
        const float left = ox - kTrophyScale * static_cast<float>(picture.width) / 2.0f;
        if (picture.node->position.y == y && ox > x && left < right) right = left;
    }
    const float half = kTrophyScale * static_cast<float>(trophy.sprite->width) / 2.0f;
    label.x = half + kTextGap;
    const float room = right - kTextGap - (x + label.x);
    label.title = fWrap(*titleFont, trophy.title, room);
    label.description = fWrap(*textFont, trophy.description, room);
    // The description below the title's lines and the header spacing; the block level with the
    // picture's middle, but neither below the trophy's board nor up on the board above.
    const float below =
        (static_cast<float>(titleFont->fLineCountW(label.title.c_str())) + fGetConsts()->storeHeaderTextSpace) *
        static_cast<float>(titleFont->lineHeight);
    const float block =
        below + static_cast<float>(textFont->fLineCountW(label.description.c_str()) * textFont->lineHeight);
    const float middle = -kTrophyScale * static_cast<float>(trophy.sprite->height) / 2.0f;
    label.titleY = std::max(std::min(middle - block / 2.0f, -block), -kRoomAbove);
    label.descriptionY = label.titleY + below;
    return label;
}

void MAHJONG_TROPHIES_SCREEN::fRebuild() { fBuildTrophies(); }

void MAHJONG_TROPHIES_SCREEN::fPlacePageButton() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    const float label = manager.regularFont
                            ? static_cast<float>(manager.regularFont->fLineWidthW(fPageLabel(manager, page).c_str()))
                            : 0.0f;
    KC_SPRITE* arrow = page == 1 ? manager.pageRight.get() : manager.pageLeft.get();
    KC_SPRITE& face = *pageButton->sprite;
    if (arrow && arrow->texture != face.texture) {
        const float fw = static_cast<float>(face.width) * 0.2f, fh = static_cast<float>(face.height);
        face.fSetTexture(arrow->texture);
        face.fSetFrame(5, 1, pageButton->state);
        face.fSetSize(fw, fh);
        face.fSetPivot(0);
    }
    pageButton->node->fSetPosition(
        page == 1 ? w / 2.0f + label / 2.0f + kForwardRight : w / 2.0f - label / 2.0f + kBackLeft,
        h - kLabelAboveBottom);
}

void MAHJONG_TROPHIES_SCREEN::fMoveStrip(float dx) {
    shelf->node->position.x += dx;
    for (auto& trophy : trophies) trophy->sprite->node->position.x += dx;
}

void MAHJONG_TROPHIES_SCREEN::fEnter(int) {
    closingTo = -1;
    page = 1;
    fPlacePageButton();
    slide.fStart(fShelfX(), static_cast<float>(fWindowWidth()), manager.times.fadeTime);
}

void MAHJONG_TROPHIES_SCREEN::fCloseTo(int next) {
    closingTo = next;
    manager.nextScreen = next;
    slide.fStart(fShelfX(), static_cast<float>(fWindowWidth()) + PARKED_RIGHT, manager.times.fadeTime);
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
    if (pageButton->fUpdate() != KC_PUSH_BUTTON::CLICKED) return 0;
    fPlaySound(manager.sounds, "button_click.ogg");
    const float w = static_cast<float>(fWindowWidth());
    page = page == 1 ? 2 : 1;
    slide.fStart(fShelfX(), page == 2 ? PAGE_TWO_SHELF * w : w, manager.effects.trophyBrowseSpeed);
    fPlacePageButton();
    return 0;
}

void MAHJONG_TROPHIES_SCREEN::fDraw() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    if (manager.screenBack) manager.screenBack->fDraw();
    dimmer->fDraw();
    if (bigFont) bigFont->fDrawTextW(w / 2.0f + kTitleRight, kTitleY, manager.fText("trophies_name").c_str());
    for (int row = 0; row < 3; ++row)
        shelf->fDrawAt(fShelfX(), h - kShelfAboveBottom - kRowStep * static_cast<float>(row));
    KC_FONT* titleFont = manager.boldFont.get();
    KC_FONT* textFont = manager.regularFont.get();
    for (const auto& trophy : trophies)
        if (trophy->sprite->texture) trophy->sprite->fDraw();
    if (titleFont && textFont) {
        titleFont->fSetColor(kWhite);
        textFont->fSetColor(fGetConsts()->goldenColor);
        titleFont->fSetAlignment(kTopLeft);
        textFont->fSetAlignment(kTopLeft);
        for (size_t i = 0; i < trophies.size() && i < labels.size(); ++i) {
            const KC_TRANSFORM& at = *trophies[i]->sprite->node;
            const MAHJONG_SHELF_LABEL& label = labels[i];
            titleFont->fDrawTextW(at.position.x + label.x, at.position.y + label.titleY, label.title.c_str());
            textFont->fDrawTextW(at.position.x + label.x, at.position.y + label.descriptionY,
                                 label.description.c_str());
        }
        titleFont->fSetAlignment(0);
        textFont->fSetAlignment(0);
        titleFont->fSetColor(fGetConsts()->goldenColor);
    }
    pageButton->fDraw();
    if (textFont)
        textFont->fDrawTextW(w / 2.0f + kTitleRight, h - kLabelAboveBottom, fPageLabel(manager, page).c_str());
    // The menu panel is drawn over the shelf here.
    if (manager.menuPanel) manager.menuPanel->fDraw();
}

/*
 * Runs an illustrated four-page help panel that slides in over a dark mask and out again.
 * fShowHelp brings the pictures back and calls fEnter, which starts the slide and the fade
 * together; fUpdate then moves everything through fPlace and listens to buttons and keys only
 * while the panel rests. Closing plays the same slide backwards, and its end clears
 * manager.helpShown, which is what lets fShowHelp open the help again. fSetPage fetches the
 * strings of a page once, and fDrawPage pairs them by index with the pictures. The tile pictures
 * and the layout both depend on gTileMetrics.
 */
#include "game/screens/help_screen.h"

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/chip.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr int kColumns = 9, kRows = 6;        // the tile picture's grid
constexpr int kBodyFrames[3] = {42, 43, 44};  // normal, bonus and special bodies
// Each type doubles as the frame number of the tile's face in the 9 by 6 picture, so a value must
// stay within 0 to 53. Four entries make one row on page 1.
constexpr int kDemoTypes[MAHJONG_HELP_SCREEN::DEMO_TILES] = {4, 14, 14, 4, 41, 40, 39, 38, 37, 36, 35, 34};
constexpr int kTilesPerRow = 4;
constexpr float kNextRight = 85.0f, kPreviousLeft = 80.0f, kArrowsAboveBottom = 40.0f, kOkInside = 80.0f;
constexpr float kHeaderBelowTop = 100.0f, kLabelAboveBottom = 40.0f;
// Illustrations by index.
enum {
    // The order matters: loops reach the pictures as BODY_NORMAL + i, TIME + i and SKILL + i, so
    // the three bodies, the four icons and the two strips must each stay consecutive. The 13
    // entries match ILLUSTRATIONS, the size of the pictures array.
    MULTIPLIER,
    BODY_NORMAL,
    BODY_BONUS,
    BODY_SPECIAL,
    FACE,
    TIME,
    STEP,
    SPECIAL,
    MONEY,
    SKILL,
    BONUS,
    SKILL_BIG,
    BONUS_BIG
};

std::unique_ptr<KC_SPRITE> fPicture(const char* name, std::vector<KC_TEXTURE*>& subscriptions) {
    return fCentredSprite(name, subscriptions);
}

// The page is turned into a single character, so this works for the digits 0 to 9 only; page 3
// gives the translated word followed by " 3/4".
std::u16string fPageLabel(MAHJONG_GAME_MANAGER& manager, int page) {
    return manager.fText("page") + u" " + static_cast<char16_t>(u'0' + page) + u"/4";
}

}  // namespace

const char* fHelpHeaderKey(int page) {
    return page <= 2 ? "help_header_1" : page == 3 ? "help_header_2" : "help_header_3";
}

// The table holds the first text number of each page plus one end mark, so page p owns the numbers
// from first[p - 1] up to but not including first[p]. Page 3 runs from 7 to 10 and gets four keys,
// page 4 gets 11 and 12. A page outside 1 to 4 yields an empty list. The order of the keys is the
// order in which fDrawPage numbers its texts.
std::vector<std::string> fHelpTextKeys(int page) {
    static const int first[] = {1, 4, 7, 11, 13};
    std::vector<std::string> keys;
    if (page < 1 || page > MAHJONG_HELP_SCREEN::PAGES) return keys;
    for (int n = first[page - 1]; n < first[page]; ++n) keys.push_back("help_text_" + std::to_string(n));
    return keys;
}

MAHJONG_HELP_SCREEN::MAHJONG_HELP_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_tileSet);
    panel = fCentredSprite("Credits_back.png", _subscriptions);
    fHoldWhileShown(_widgetPictures);
    const auto button = [this](const char* name) {
        return std::make_unique<KC_PUSH_BUTTON>(fSubscribe(name, _widgetPictures), nullptr, KC_HIT_SHAPE::CIRCLE);
    };
    next = button("RightPoint_smoll.png");
    previous = button("LeftPoint_smoll.png");
    ok = button("Ok_middle.png");
    pictures[MULTIPLIER] = fPicture("mult_back.png", _subscriptions);
    pictures[MULTIPLIER]->fSetFrame(5, 7, 32);
    pictures[MULTIPLIER]->fSetSize(66.0f, 66.0f);
    pictures[MULTIPLIER]->fSetPivot(0);
    const char* icons[] = {"Time_icon.png", "Step_icon.png", "Special_icon.png", "Money_icon.png"};
    for (int i = 0; i < 4; ++i) pictures[TIME + i] = fPicture(icons[i], _subscriptions);
    const char* strips[] = {"Skill_01_small.png", "Bonus_01_small.png"};
    for (int i = 0; i < 2; ++i) {
        auto& strip = pictures[SKILL + i];
        strip = fPicture(strips[i], _subscriptions);
        // The strip holds five frames side by side, so one frame is a fifth of its width and its
        // full height.
        const float w = static_cast<float>(strip->width) / 5.0f, h = static_cast<float>(strip->height);
        strip->fSetFrame(5, 1, 1);
        strip->fSetSize(w, h);
        strip->fSetPivot(0);
    }
    pictures[SKILL_BIG] = fPicture("Skill3_s.png", _subscriptions);
    pictures[BONUS_BIG] = fPicture("Bonus1_2s.png", _subscriptions);
    // Comes before the demonstration tiles are made, because each of them is handed the face
    // sprite that this call creates.
    fLoadTilePictures();
    for (int type : kDemoTypes) {
        // All twelve tiles share the one face sprite by plain pointer; what tells them apart is
        // the type set here, from which fDrawPage picks the frame just before drawing.
        auto tile = std::make_unique<MAHJONG_CHIP>(pictures[FACE].get(), KC_VEC2(), 0, false, false);
        tile->type = type;
        tiles.push_back(std::move(tile));
    }
    // Needs the tiles, the panel and the buttons to exist, since it positions all of them.
    fPlace(OFF_SCREEN_Y);
    fSetPage(1);
}

MAHJONG_HELP_SCREEN::~MAHJONG_HELP_SCREEN() {
    // The tiles go first because they point at the face sprite, and the sprites go before the
    // textures they draw with are unsubscribed. The button pictures are left out below, as the
    // buttons release those themselves.
    tiles.clear();
    for (auto& picture : pictures) picture.reset();
    next.reset();
    previous.reset();
    ok.reset();
    panel.reset();
    fUnsubscribeAll(_subscriptions);
    fUnsubscribeAll(_tileSet);
}

// Points the body and face sprites at the texture of the player's tile set. While the pictures are
// away it loads nothing and only raises _tilesStale, which fEnter checks on the next opening.
// Existing sprites are kept and given the new texture instead of being replaced, because the
// demonstration tiles hold a pointer to the face.
void MAHJONG_HELP_SCREEN::fLoadTilePictures() {
    _tilesStale = fPicturesAway();
    if (_tilesStale) return;
    const std::string picture =
        fReadTileSet(gLoader ? gLoader->fLoadXml("tiles.xml") : nullptr, manager.player.tileSet, gTileMetrics);
    fLog("layout_chip_width= " + std::to_string(gTileMetrics.sizeX));
    std::vector<KC_TEXTURE*> held;
    // The new subscription is taken before the old one is given up, so when the set has not
    // changed its picture is never left without a subscriber in between.
    KC_TEXTURE* texture = fSubscribe(picture.c_str(), held);
    fUnsubscribeAll(_tileSet);
    _tileSet = held;
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    for (int i = 0; i < 3; ++i) {
        auto& body = pictures[BODY_NORMAL + i];
        if (!body)
            body = std::make_unique<KC_SPRITE>(texture);
        else
            body->fSetTexture(texture);
        body->fSetFrame(kColumns, kRows, kBodyFrames[i]);
        // A body is larger than the step between tiles: it adds one layer offset to the width and
        // two to the height, the room its drawn edge takes.
        body->fSetSize(static_cast<float>(m.sizeX + m.layer_offsetX),
                       static_cast<float>(m.sizeY + 2 * m.layer_offsetY));
        body->fSetPivot(0);
    }
    auto& face = pictures[FACE];
    if (!face)
        face = std::make_unique<KC_SPRITE>(texture);
    else
        face->fSetTexture(texture);
    // One cell of the picture is the size of a face; without a texture the face gets size zero
    // instead of reading through a null pointer.
    const float cellW = texture ? static_cast<float>(texture->size.x) / kColumns : 0.0f;
    const float cellH = texture ? static_cast<float>(texture->size.y) / kRows : 0.0f;
    face->fSetSize(cellW, cellH);
    face->fSetPivot(0);
}

void MAHJONG_HELP_SCREEN::fRebuild() { fLoadTilePictures(); }

// Strings are looked up here and not while drawing, so a change of language shows up with the next
// page turn or opening. The number is not checked: callers keep it within 1 to PAGES.
void MAHJONG_HELP_SCREEN::fSetPage(int n) {
    page = n;
    header = manager.fText(fHelpHeaderKey(page));
    texts.clear();
    for (const std::string& key : fHelpTextKeys(page)) texts.push_back(manager.fText(key));
}

// Lays out everything that moves with the panel from its centre height y, and runs on every step
// of the slide. Because it reads gTileMetrics afresh, a tile set loaded in fEnter gets its spacing
// as soon as the panel starts to move.
void MAHJONG_HELP_SCREEN::fPlace(float y) {
    const float x = fWindowWidth() / 2.0f;
    const float w = static_cast<float>(panel->width), h = static_cast<float>(panel->height);
    panel->fSetPosition(x, y);
    next->node->fSetPosition(x + kNextRight, y + h / 2.0f - kArrowsAboveBottom);
    previous->node->fSetPosition(x - kPreviousLeft, y + h / 2.0f - kArrowsAboveBottom);
    ok->node->fSetPosition(x - w / 2.0f + kOkInside, y + h / 2.0f - kOkInside);
    // The demonstration tiles: three rows of four, two tile heights apart.
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float left = x - w / 2.0f + 3.0f * static_cast<float>(m.sizeX);
    // The remainder gives the column and the quotient the row: tile 6 is in column 2 of row 1, so
    // it sits two tile widths right of the first column and, since -2 + 2 = 0, level with the
    // panel's centre.
    for (int i = 0; i < DEMO_TILES; ++i)
        tiles[i]->pos =
            KC_VEC2(left + static_cast<float>((i % kTilesPerRow) * m.sizeX),
                    y - 2.0f * static_cast<float>(m.sizeY) + static_cast<float>((i / kTilesPerRow) * 2 * m.sizeY));
}

void MAHJONG_HELP_SCREEN::fEnter(int) {
    // Catches up on a tile set chosen while the pictures were away.
    if (_tilesStale) fLoadTilePictures();
    closing = false;
    fSetPage(1);
    for (KC_PUSH_BUTTON* button : {next.get(), previous.get(), ok.get()}) button->fEnable();
    slide.fStart(panel->node->position.y, fWindowHeight() / 2.0f, manager.times.fadeTime);
    fade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
}

// Returns 0 on every path; the end of the help is reported through manager.helpShown instead. The
// fade advances before any early return, so it keeps pace with the slide.
int MAHJONG_HELP_SCREEN::fUpdate() {
    fade.fUpdate(gFrameDelta);
    if (slide.active) {
        slide.fUpdate(gFrameDelta);
        fPlace(slide.value);
        // The flag drops only when the closing slide has ended, so the panel stays in view until
        // it is back above the window.
        if (!slide.active && closing) manager.helpShown = false;
        return 0;
    }
    // Once the panel has slid out, this keeps a further call from taking input and starting the
    // closing again.
    if (closing) return 0;
    const bool keys = gInput && (gInput->fReleased(KEY_ENTER) || gInput->fReleased(KEY_ESCAPE));
    // The button is asked before the keys are considered, so it gets its update even in a frame
    // where a key closes the help.
    if (ok->fUpdate() == KC_PUSH_BUTTON::CLICKED || keys) {
        fPlaySound(manager.sounds, "button_click.ogg");
        closing = true;
        fade.fStart(manager.blackMask.get(), false, manager.times.fadeTime);
        slide.fStart(panel->node->position.y, OFF_SCREEN_Y, manager.times.fadeTime);
        return 0;
    }
    // The page tests come before the button updates, so an arrow that is not drawn cannot be
    // clicked either, and the page never leaves 1 to PAGES.
    if (page < PAGES && next->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        fSetPage(page + 1);
    } else if (page > 1 && previous->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        fSetPage(page - 1);
    }
    return 0;
}

void MAHJONG_HELP_SCREEN::fDraw() {
    const float x = panel->node->position.x, y = panel->node->position.y;
    const float w = static_cast<float>(panel->width), h = static_cast<float>(panel->height);
    if (fAlpha(*manager.blackMask) > 0) manager.blackMask->fDraw();
    panel->fDraw();
    if (page < PAGES) next->fDraw();
    if (page > 1) previous->fDraw();
    ok->fDraw();
    // Text positions are cut to whole pixels, as the slide passes through fractional heights.
    if (KC_FONT* bold = manager.boldFont.get())
        bold->fDrawTextW(fWindowWidth() / 2.0f, static_cast<float>(static_cast<int>(y - h / 2.0f + kHeaderBelowTop)),
                         header.c_str());
    fDrawPage(x, y, w, h);
    if (KC_FONT* regular = manager.regularFont.get())
        regular->fDrawTextW(static_cast<float>(static_cast<int>(x)),
                            static_cast<float>(static_cast<int>(y + h / 2.0f - kLabelAboveBottom)),
                            fPageLabel(manager, page).c_str());
}

void MAHJONG_HELP_SCREEN::fDrawPage(float x, float y, float w, float h) {
    KC_FONT* font = manager.regularFont.get();
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float sizeX = static_cast<float>(m.sizeX), sizeY = static_cast<float>(m.sizeY);
    auto text = [&](size_t i, float tx, float ty) {
        if (font && i < texts.size())
            font->fDrawTextW(static_cast<float>(static_cast<int>(tx)), static_cast<float>(static_cast<int>(ty)),
                             texts[i].c_str());
    };
    // The font belongs to the manager and is shared, so the alignment set here must be put back to
    // 0 at the end; the page label is drawn right after with it.
    if (font) font->fSetAlignment(1);
    switch (page) {
    case 1:
        // Runs from tile 11 down to 0, so where neighbouring bodies overlap the tile with the
        // lower index ends up on top. The shared face sprite has to be given the frame of each
        // tile before that tile is drawn.
        for (int i = DEMO_TILES - 1; i >= 0; --i) {
            pictures[FACE]->fSetFrame(kColumns, kRows, tiles[i]->type);
            pictures[FACE]->fSetSize(static_cast<float>(pictures[FACE]->width) / kColumns,
                                     static_cast<float>(pictures[FACE]->height) / kRows);
            pictures[FACE]->fSetPivot(0);
            tiles[i]->fDraw(m, pictures[BODY_NORMAL].get(), false, nullptr);
        }
        for (int row = 0; row < 3; ++row) {
            // The last tile of a row has index 3, 7 or 11; the text for the row starts two tile
            // widths to the right of it.
            const KC_VEC2 last = tiles[row * kTilesPerRow + kTilesPerRow - 1]->pos;
            text(row, last.x + 2.0f * sizeX, last.y - sizeX / 2.0f);
        }
        break;
    case 2: {
        const float x0 = x - w / 4.0f, y0 = y - h / 4.0f + sizeY;
        pictures[MULTIPLIER]->fDrawAt(x0, y0);
        if (font) {
            font->fSetAlignment(0);
            font->fSetColor(fGetConsts()->moneyColor);
            font->fDrawText(x0, y0, "x3");
            // The font is left in goldenColor, which the texts drawn after the number then use.
            font->fSetColor(fGetConsts()->goldenColor);
            font->fSetAlignment(1);
        }
        text(0, x0 + sizeY, y0 - sizeX / 2.0f);
        // The bonus and special bodies follow two and four tile heights below the multiplier, with
        // texts 1 and 2 beside them.
        for (int k = 1; k <= 2; ++k) {
            const float py = y0 + 2.0f * k * sizeY;
            pictures[BODY_NORMAL + k]->fDrawAt(x0, py);
            text(k, x0 + sizeY, py - sizeX / 2.0f);
        }
        break;
    }
    case 3: {
        const float x0 = x - w / 4.0f, y0 = y - h / 4.0f + sizeY + sizeX;
        // A quarter of the first icon's height lifts all four texts, so they keep an even spacing
        // whatever the other icons measure.
        const float q = static_cast<float>(pictures[TIME]->height / 4);
        for (int k = 0; k < 4; ++k) {
            pictures[TIME + k]->fDrawAt(x0, y0 + k * sizeY);
            text(k, x0 + sizeY, y0 + k * sizeY - q);
        }
        break;
    }
    // Page 4: each small picture is drawn first and its large counterpart over it at the same
    // point.
    default: {
        const float x0 = x - w / 5.0f, y0 = y - h / 5.0f;
        pictures[SKILL]->fDrawAt(x0, y0);
        pictures[SKILL_BIG]->fDrawAt(x0, y0);
        text(0, x0 + sizeY, y0 - sizeX / 2.0f);
        const float y1 = y + 1.5f * static_cast<float>(pictures[BONUS]->height);
        pictures[BONUS]->fDrawAt(x0, y1);
        pictures[BONUS_BIG]->fDrawAt(x0, y1);
        text(1, x0 + sizeY, y1 - sizeX / 2.0f);
        break;
    }
    }
    if (font) font->fSetAlignment(0);
}

void MAHJONG_GAME_MANAGER::fShowHelp() {
    // While the help is open a second request is ignored; it would otherwise jump back to page 1
    // and restart the slide.
    if (!helpOverlay || helpShown) return;
    // Must come before fEnter, which may load a stale tile set, and that load gives up for as long
    // as the pictures are away.
    helpOverlay->fTakeOutPictures();
    helpOverlay->fEnter(currentScreen);
    helpShown = true;
}

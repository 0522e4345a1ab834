#include "game/screens/help_screen.h"

#include <algorithm>
#include <functional>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/focus_order.h"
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
#include "game/screens/text_wrap.h"

using namespace KOR;

namespace {

constexpr int COLUMNS = 9, ROWS = 6;          // the tile picture's grid
constexpr int BODY_FRAMES[3] = {42, 43, 44};  // normal, bonus and special bodies
constexpr int DEMO_TYPES[MAHJONG_HELP_SCREEN::DEMO_TILES] = {4, 14, 14, 4, 41, 40, 39, 38, 37, 36, 35, 34};
constexpr int TILES_PER_ROW = 4;
// The arrows stand either side of the page label, clear of its words in every language.
constexpr float ARROW_BESIDE_LABEL = 36.0f, ARROWS_ABOVE_BOTTOM = 40.0f, OK_INSIDE = 80.0f;
constexpr float HEADER_BELOW_TOP = 100.0f, LABEL_ABOVE_BOTTOM = 40.0f;
// The rows' room: under the header, above the page label; the pictures' column and the texts'.
constexpr float ROWS_BELOW_HEADER = 50.0f, ROWS_ABOVE_LABEL = 50.0f, MOST_ROW_GAP = 40.0f;
constexpr float PICTURES_LEFT = 160.0f, TEXT_GAP = 28.0f, TEXT_RIGHT_MARGIN = 70.0f;
constexpr int EXAMPLE_TYPES[MAHJONG_HELP_SCREEN::EXAMPLES] = {22, 13};  // faces of the bonus and special tiles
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

std::u16string fPageLabel(MAHJONG_GAME_MANAGER& manager, int page) {
    return manager.fText("page") + u" " + static_cast<char16_t>(u'0' + page) + u"/" +
           static_cast<char16_t>(u'0' + MAHJONG_HELP_SCREEN::PAGES);
}

}  // namespace

const char* fHelpHeaderKey(int page) {
    return page <= 2 ? "help_header_1" : page == 3 ? "help_header_2" : page == 4 ? "help_header_3" : "help_header_4";
}

std::vector<std::string> fHelpTextKeys(int page) {
    static const int first[] = {1, 4, 7, 11, 13, 15};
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
        const float w = static_cast<float>(strip->width) / 5.0f, h = static_cast<float>(strip->height);
        strip->fSetFrame(5, 1, 1);
        strip->fSetSize(w, h);
        strip->fSetPivot(0);
    }
    pictures[SKILL_BIG] = fPicture("Skill3_s.png", _subscriptions);
    pictures[BONUS_BIG] = fPicture("Bonus1_2s.png", _subscriptions);
    fLoadTilePictures();
    for (int type : DEMO_TYPES) {
        auto tile = std::make_unique<MAHJONG_CHIP>(pictures[FACE].get(), KC_VEC2(), 0, false, false);
        tile->type = type;
        tiles.push_back(std::move(tile));
    }
    for (int i = 0; i < EXAMPLES; ++i) {
        examples[i] = std::make_unique<MAHJONG_CHIP>(pictures[FACE].get(), KC_VEC2(), 0, i == 0, i == 1);
        examples[i]->type = EXAMPLE_TYPES[i];
    }
    fPlace(OFF_SCREEN_Y);
    fSetPage(1);
}

MAHJONG_HELP_SCREEN::~MAHJONG_HELP_SCREEN() {
    tiles.clear();
    for (auto& example : examples) example.reset();
    for (auto& picture : pictures) picture.reset();
    next.reset();
    previous.reset();
    ok.reset();
    panel.reset();
    fUnsubscribeAll(_subscriptions);
    fUnsubscribeAll(_tileSet);
}

void MAHJONG_HELP_SCREEN::fLoadTilePictures() {
    _tilesStale = fPicturesAway();
    if (_tilesStale) return;
    const pugi::xml_document* sets = gLoader ? gLoader->fLoadXml("tiles.xml") : nullptr;
    const std::string picture = fReadTileSet(sets, manager.player.tileSet, gTileMetrics);
    if (sets) gLoader->fUnscribeXml(sets);
    fLog("layout_chip_width= " + std::to_string(gTileMetrics.sizeX));
    std::vector<KC_TEXTURE*> held;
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
        body->fSetFrame(COLUMNS, ROWS, BODY_FRAMES[i]);
        body->fSetSize(static_cast<float>(m.sizeX + m.layer_offsetX),
                       static_cast<float>(m.sizeY + 2 * m.layer_offsetY));
        body->fSetPivot(0);
    }
    auto& face = pictures[FACE];
    if (!face)
        face = std::make_unique<KC_SPRITE>(texture);
    else
        face->fSetTexture(texture);
    const float cellW = texture ? static_cast<float>(texture->size.x) / COLUMNS : 0.0f;
    const float cellH = texture ? static_cast<float>(texture->size.y) / ROWS : 0.0f;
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

void MAHJONG_HELP_SCREEN::fPlace(float y) {
    const float x = fWindowWidth() / 2.0f;
    const float w = static_cast<float>(panel->width), h = static_cast<float>(panel->height);
    panel->fSetPosition(x, y);
    const KC_FONT* regular = manager.regularFont.get();
    const float label = regular ? regular->fBlockWidthW(fPageLabel(manager, PAGES).c_str()) / 2.0f : 0.0f;
    next->node->fSetPosition(x + label + ARROW_BESIDE_LABEL, y + h / 2.0f - ARROWS_ABOVE_BOTTOM);
    previous->node->fSetPosition(x - label - ARROW_BESIDE_LABEL, y + h / 2.0f - ARROWS_ABOVE_BOTTOM);
    ok->node->fSetPosition(x - w / 2.0f + OK_INSIDE, y + h / 2.0f - OK_INSIDE);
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

void MAHJONG_HELP_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (slide.active || closing) return;
    if (page > 1) order.fAdd(*previous);
    if (page < PAGES) {
        order.fAdd(*next);
        order.fPrefer(next.get());
    }
    order.fAdd(*ok);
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
    if (KC_FONT* bold = manager.boldFont.get())
        bold->fDrawTextW(fWindowWidth() / 2.0f, static_cast<float>(static_cast<int>(y - h / 2.0f + HEADER_BELOW_TOP)),
                         header.c_str());
    fDrawPage(x, y, w, h);
    if (KC_FONT* regular = manager.regularFont.get())
        regular->fDrawTextW(static_cast<float>(static_cast<int>(x)),
                            static_cast<float>(static_cast<int>(y + h / 2.0f - LABEL_ABOVE_BOTTOM)),
                            fPageLabel(manager, page).c_str());
}

void MAHJONG_HELP_SCREEN::fDrawPage(float x, float y, float w, float h) {
    KC_FONT* font = manager.regularFont.get();
    if (!font) return;
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float sizeX = static_cast<float>(m.sizeX);
    const float bodyW = static_cast<float>(m.sizeX + m.layer_offsetX),
                bodyH = static_cast<float>(m.sizeY + 2 * m.layer_offsetY);
    // One row: its picture's size and how to draw it centred on a point.
    struct ROW {
        float w = 0.0f, h = 0.0f;
        std::function<void(float, float)> draw;
    };
    const auto picture = [this](int index) {
        KC_SPRITE* sprite = pictures[index].get();
        const float pw = sprite->vertices[1].x - sprite->vertices[0].x,
                    ph = sprite->vertices[3].y - sprite->vertices[0].y;
        return ROW{pw, ph, [sprite](float cx, float cy) { sprite->fDrawAt(cx, cy); }};
    };
    const auto tile = [&](MAHJONG_CHIP& chip, KC_SPRITE* body) {
        pictures[FACE]->fSetFrame(COLUMNS, ROWS, chip.type);
        pictures[FACE]->fSetSize(static_cast<float>(pictures[FACE]->width) / COLUMNS,
                                 static_cast<float>(pictures[FACE]->height) / ROWS);
        pictures[FACE]->fSetPivot(0);
        chip.fDraw(m, body, false, nullptr);
    };
    std::vector<ROW> rows;
    switch (page) {
    case 1:
        // Rows of four demonstration tiles, drawn from the right so that each overlaps the next.
        for (int row = 0; row < 3; ++row)
            rows.push_back(
                {TILES_PER_ROW * sizeX + static_cast<float>(m.layer_offsetX), bodyH, [&, row](float cx, float cy) {
                     const float left = cx - (TILES_PER_ROW - 1) * sizeX / 2.0f;
                     for (int i = TILES_PER_ROW - 1; i >= 0; --i) {
                         MAHJONG_CHIP& chip = *tiles[row * TILES_PER_ROW + i];
                         chip.pos = KC_VEC2(left + i * sizeX, cy);
                         tile(chip, pictures[BODY_NORMAL].get());
                     }
                 }});
        break;
    case 2: {
        ROW multiplier = picture(MULTIPLIER);
        multiplier.draw = [this, font](float cx, float cy) {
            pictures[MULTIPLIER]->fDrawAt(cx, cy);
            font->fSetAlignment(0);
            font->fSetColor(fGetConsts()->moneyColor);
            fDrawLineCentred(*font, cx, cy, u"x3");
            font->fSetColor(fGetConsts()->goldenColor);
        };
        rows.push_back(multiplier);
        for (int k = 0; k < EXAMPLES; ++k)
            rows.push_back({bodyW, bodyH, [&, k](float cx, float cy) {
                                examples[k]->pos = KC_VEC2(cx, cy);
                                tile(*examples[k], pictures[BODY_BONUS + k].get());
                            }});
        break;
    }
    case 3:
        for (int k = 0; k < 4; ++k) rows.push_back(picture(TIME + k));
        break;
    case 4:
        for (int k = 0; k < 2; ++k) {
            ROW row = picture(SKILL + k);
            const int big = SKILL_BIG + k;
            row.draw = [this, k, big](float cx, float cy) {
                pictures[SKILL + k]->fDrawAt(cx, cy);
                pictures[big]->fDrawAt(cx, cy);
            };
            rows.push_back(row);
        }
        break;
    default:
        // The keys and the game controller: words only.
        for (int k = 0; k < 2; ++k) rows.push_back({0.0f, 0.0f, [](float, float) {}});
        break;
    }
    // The pictures share a column; the texts start after its widest picture, wrapped to the panel.
    float column = 0.0f;
    for (const ROW& row : rows) column = std::max(column, row.w);
    const float pictureX = x - w / 2.0f + PICTURES_LEFT + column / 2.0f;
    const float textX = pictureX + column / 2.0f + TEXT_GAP, textWidth = x + w / 2.0f - TEXT_RIGHT_MARGIN - textX;
    std::vector<std::u16string> words;
    float total = 0.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        words.push_back(i < texts.size() ? fWrapWords(*font, texts[i], textWidth) : std::u16string());
        total += std::max(rows[i].h, font->fBlockHeightW(words.back().c_str()));
    }
    const float top = y - h / 2.0f + HEADER_BELOW_TOP + ROWS_BELOW_HEADER,
                bottom = y + h / 2.0f - ROWS_ABOVE_LABEL - LABEL_ABOVE_BOTTOM;
    // The rows follow the header down the page, as evenly apart as the room allows.
    const float gap =
        rows.size() < 2
            ? 0.0f
            : std::min(MOST_ROW_GAP, std::max(0.0f, (bottom - top - total) / static_cast<float>(rows.size() - 1)));
    float rowTop = top;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float height = std::max(rows[i].h, font->fBlockHeightW(words[i].c_str()));
        const float middle = static_cast<float>(static_cast<int>(rowTop + height / 2.0f));
        rows[i].draw(pictureX, middle);
        font->fDrawBlockW(static_cast<float>(static_cast<int>(textX)),
                          static_cast<float>(static_cast<int>(middle - font->fBlockHeightW(words[i].c_str()) / 2.0f)),
                          words[i].c_str());
        rowTop += height + gap;
    }
    font->fSetAlignment(0);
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

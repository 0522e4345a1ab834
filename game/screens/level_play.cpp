#include "game/screens/level_play.h"

#include "game/screens/own_level_checks.h"

#include <pugixml.hpp>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/input.h"
#include "engine/core/utf.h"
#include "engine/gui/focus_order.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/motion.h"
#include "game/board/tile_metrics.h"
#include "game/board/tuning.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/level_resume.h"
#include "game/play/rooms.h"

using KOR::KC_SPRITE;

namespace {
// Gives back a picture subscribed from the resource loader; the device's stand-in for a missing one
// is nobody's subscription.
void fGiveBack(KOR::KC_TEXTURE* texture) {
    if (texture && KOR::gLoader && !(KOR::gRender && texture == KOR::gRender->defaultTexture))
        KOR::gLoader->fUnscribeImage(texture);
}

}  // namespace

// The reference parameters are the loop counters themselves, so the early return leaves them on
// the level found. A level counts as open while its stored value is below 1.
void fFirstOpenLevel(const MAHJONG_PLAYER& player, int& pack, int& level) {
    for (pack = 1; pack <= MAHJONG_PLAYER::PACKS; ++pack)
        for (level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level)
            if (player.levels[pack - 1][level - 1] < 1) return;
    // When no level is open the loops leave both counters one past their ranges, so they are
    // brought back to a valid level here.
    pack = level = 1;
}

MAHJONG_LEVEL_PLAY::MAHJONG_LEVEL_PLAY(MAHJONG_PLAYER& player, MAHJONG_SOUND_MANAGER* sounds)
    : player(player), sounds(sounds) {}

MAHJONG_LEVEL_PLAY::~MAHJONG_LEVEL_PLAY() {
    // The board and the panel give their pictures back before the overlays they point to go.
    layout.reset();
    // The panel goes after the board, which holds a raw pointer to it, and before the word font,
    // whose pointer it was given for the pause words.
    panel.reset();
    if (wordFont) fGiveBack(wordFont->pageSprite->texture);
    for (const std::unique_ptr<KC_SPRITE>* sprite : {&room, &pauseOverlay, &popup})
        if (*sprite) fGiveBack((*sprite)->texture);
}

void MAHJONG_LEVEL_PLAY::fInit() {
    pauseOverlay = std::make_unique<KC_SPRITE>(KOR::gLoader->fSubscribeImage("Dark_back.png"));
    popup = std::make_unique<KC_SPRITE>(KOR::gLoader->fSubscribeImage("pazz.png"));
    popup->fSetPivot(0);
    layout = std::make_unique<MAHJONG_LAYOUT>(player.tileSet, &player, false, pauseOverlay.get());
    panel = std::make_unique<MAHJONG_GAME_PANEL>(&player);
    layout->panel = panel.get();
    layout->sounds = sounds;
    layout->popupImage = popup.get();
    if (const pugi::xml_document* fx = KOR::gLoader->fLoadXml("fx_params.xml")) fReadScreenTimes(*fx, times);
    layout->showLevelTime = gMotion.fTime(times.showLevelTime);
    layout->hideLevelTime = gMotion.fTime(times.hideLevelTime);
    fGivePauseWords();
}

void MAHJONG_LEVEL_PLAY::fGivePauseWords() {
    const pugi::xml_document* table = KOR::gLoader->fLoadXml("strings.xml");
    texts.fInit(table, 1, fGetConsts()->lang);
    KOR::gLoader->fUnscribeXml(table);
    // The old language's page goes back once the new one is held.
    KOR::KC_TEXTURE* const old = wordFont ? wordFont->pageSprite->texture : nullptr;
    wordFont = std::make_unique<KOR::KC_FONT>();
    KOR::KC_TEXTURE* page = KOR::gLoader->fSubscribeImage(texts.fLookup("regular_font_png").c_str());
    const pugi::xml_document* description = KOR::gLoader->fLoadXml(texts.fLookup("regular_font_fnt"));
    const int made = wordFont->fInitFromDocument(description, page, 600);
    KOR::gLoader->fUnscribeXml(description);
    fGiveBack(old);
    if (made != 0) {
        fGiveBack(page);
        wordFont.reset();
        panel->fSetPauseWords(nullptr, {});
        return;
    }
    wordFont->fSetTracking(-8);
    panel->fSetPauseWords(wordFont.get(),
                          {KOR::fToUtf16(texts.fLookup("mainmenu")), KOR::fToUtf16(texts.fLookup("options")),
                           KOR::fToUtf16(texts.fLookup("replay")), KOR::fToUtf16(texts.fLookup("tutorials"))});
}

void MAHJONG_LEVEL_PLAY::fGiveAidWords() {
    MAHJONG_AID_WORDS words;
    // The hint's price is written only where it is paid.
    if (const float price = layout->fHintPrice(); price > 0.0f) {
        words.priceLine = KOR::fToUtf16("+" + std::to_string(static_cast<int>(price + 0.5f)) + " ") +
                          KOR::fToUtf16(texts.fLookup("seconds_short"));
        words.priceMessage = KOR::fToUtf16(texts.fLookup("hint_price")) + u" " + words.priceLine;
    }
    words.finish = KOR::fToUtf16(texts.fLookup("finish"));
    words.deal = KOR::fToUtf16(texts.fLookup("deal"));
    panel->fSetAidWords(words);
}

// A refusal returns before fStartDealt, so the room, the kept deal and the over flag stay as they
// were, while pack, level and signature already name the refused level.
int MAHJONG_LEVEL_PLAY::fStartLevel(int newPack, int newLevel) {
    pack = newPack;
    level = newLevel;
    const std::string name = fLevelFileName(pack, level);
    layout->careerLevel = true;
    // The file is fetched here just for its signature and released again; the board then loads the
    // level by name itself.
    const pugi::xml_document* file = KOR::gLoader->fLoadXml(name);
    signature = fLevelSignature(file);
    KOR::gLoader->fUnscribeXml(file);
    // An empty board would wait for ever: a refused level is not dealt.
    if (layout->fLoadLevel(name) != 1) return 0;
    fStartDealt();
    KOR::fLog("Level " + name);
    return 1;
}

void MAHJONG_LEVEL_PLAY::fStartLevelDocument(const pugi::xml_document& document, int newPack, int newLevel) {
    pack = newPack;
    level = newLevel;
    layout->fLoadEffects();
    signature = fLevelSignature(&document);
    layout->fLoadLevelDocument(&document, fLevelFileName(pack, level));
    fStartDealt();
}

int MAHJONG_LEVEL_PLAY::fStartOwnLevel(const pugi::xml_document& document, const std::string& name, int newPack,
                                       std::vector<std::string>* warnings) {
    pack = newPack;
    level = 1;
    layout->fLoadEffects();
    layout->careerLevel = false;
    if (layout->fLoadLevelDocument(&document, name) != 1 || !layout->fCheckPlayable(name)) return 0;
    // A file from anywhere is held to the level checker's rules before it is dealt.
    const MAHJONG_LEVEL_JUDGEMENT judgement = fJudgeOwnLevel(*layout, document);
    if (!judgement.refusal.empty()) {
        layout->fRefuseLevel(name, judgement.refusal);
        return 0;
    }
    if (warnings) *warnings = judgement.warnings;
    layout->specsTotal = judgement.specsTotal;
    fStartDealt();
    KOR::fLog("Level " + name + " (outside the career)");
    return 1;
}

void MAHJONG_LEVEL_PLAY::fStartDealt() {
    KOR::KC_TEXTURE* previous = room ? room->texture : nullptr;
    room = std::make_unique<KC_SPRITE>(KOR::gLoader->fSubscribeImage(fRoomPicture(pack)));
    fGiveBack(previous);
    over = false;
    handed = false;
    begun = false;
    // Every new deal draws a seed of its own; the same deal again is its seed again.
    const uint32_t seed = nextSeed ? *nextSeed : KOR::gRandom ? KOR::gRandom->fSetFreshSeed() : 0;
    nextSeed.reset();
    // The zoom of large tiles goes by the tiles as the level lays them, before they are lifted to
    // fall in.
    fApplyPlayerLook();
    layout->fStartGame(pack, level, seed);
    panel->fSetScore(0);
    panel->fSetMultiplier(1);
    panel->fEnableBonusSlot();
    panel->fPlaceSlots();
    layout->fStartStoreItems();
    layout->fStartHistory();
    fGiveAidWords();
    panel->fSetDealNumber(seed);
    panel->fSetBarY(0.0f);
    panel->slideOffset = 0.0f;
}

int MAHJONG_LEVEL_PLAY::fUpdate() {
    layout->fUpdateEffects();
    // A level won or lost lets its last taken tiles fly off behind the panel that follows.
    if (over) {
        layout->fUpdateFlights();
        return BOARD_NOTHING;
    }
    // The board is the player's once the tiles have landed.
    if (!handed && !layout->fallIn.active) {
        handed = true;
        KOR::fLog("Board ready");
    }
    // The board has the keys while it has the focus.
    const KOR::KC_INPUT* input = KOR::gInput;
    layout->keysOnBoard = !focus || focus->fFocused(layout.get());
    layout->keyChoose = focus ? focus->fActivated(layout.get())
                              : input && (input->fReleased(KOR::KEY_ENTER) || input->fReleased(KOR::KEY_SPACE));
    layout->keysLeftBoard = KOR::DIRECTION_NONE;
    const int result = layout->fUpdateGame();
    // Past the board's last free tile the keys go on to the panel.
    if (focus && layout->keysLeftBoard != KOR::DIRECTION_NONE)
        focus->fStep(static_cast<KOR::KC_DIRECTION>(layout->keysLeftBoard));
    over = result == BOARD_LEVEL_WON || result == BOARD_LOST;
    return result;
}

float MAHJONG_LEVEL_PLAY::fQuietFor() const { return layout->fQuietFor(); }

void MAHJONG_LEVEL_PLAY::fDraw() {
    if (room) room->fDrawAt(0.0f, 0.0f);
    layout->fDrawGame();
    panel->dealCovered = drawUnderPanel && drawUnderPanel();
    panel->fDraw(layout->font.get(), layout->movesMade, layout->timeText, layout->specsTotal, &player);
}

void MAHJONG_LEVEL_PLAY::fApplyPlayerLook() {
    layout->highContrast = player.highContrast;
    layout->fLoadEffects();
    layout->showLevelTime = gMotion.fTime(times.showLevelTime);
    layout->hideLevelTime = gMotion.fTime(times.hideLevelTime);
    layout->fFitZoom(player.largeTiles);
}

void MAHJONG_LEVEL_PLAY::fFocusOrder(KOR::KC_FOCUS_ORDER& order) {
    if (!panel->pauseMenuOpen) {
        // The board area as it is drawn, zoomed or not.
        const MAHJONG_TILE_METRICS& m = gTileMetrics;
        const float zoom = layout->zoom;
        const float w = static_cast<float>(m.sizeX * m.columns) * zoom, h = static_cast<float>(m.sizeY * m.rows) * zoom;
        const KOR::KC_VEC2 corner = layout->fBoardToScreen(layout->origin);
        boardArea.fSetPosition(corner.x + w / 2.0f, corner.y + h / 2.0f);
        KOR::KC_FOCUS_ENTRY board;
        board.id = layout.get();
        board.shape = KOR::KC_HIT_SHAPE{KOR::KC_HIT_SHAPE::RECTANGLE, &boardArea, w, h};
        board.keys = KOR::FOCUS_ARROWS | KOR::FOCUS_NO_RING;
        order.fAdd(board);
        order.fPrefer(layout.get());
    }
    panel->fFocusOrder(order);
}

bool MAHJONG_LEVEL_PLAY::fBegunNow() {
    if (begun || layout->movesMade == 0) return false;
    begun = true;
    return true;
}

// The slide starts at the anchor chip's height and ends one window height lower: from y 100 in a
// window 768 high it runs to 868. Without an anchor it starts at 0, and without the application it
// assumes a height of 768.
void MAHJONG_LEVEL_PLAY::fSlideAway() {
    const MAHJONG_CHIP* anchor = layout->fBoardAnchor();
    const float y = anchor ? anchor->pos.y : 0.0f;
    const float h = KOR::gApp ? static_cast<float>(KOR::gApp->resolutionHeight) : 768.0f;
    layout->tossOut = MAHJONG_BOARD_SLIDE{true, 0.0f, layout->hideLevelTime, y, y + h, 1.0f};
}

bool MAHJONG_LEVEL_PLAY::fSlidingAway() const { return layout->tossOut.active; }

// The game manager's side of the trophies: testing the rules after an event, the award box with
// the new trophy, and recording it when the player confirms.
#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/calendar.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/trophies.h"
#include "game/screens/awards.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

// The trophy stands on the box's left half and its words fill a card on the right half, above OK.
constexpr float TROPHY_LEFT_OF_BOX = 118.0f, TROPHY_BELOW_BOX = 88.0f;
constexpr float CARD_LEFT = -25.0f, CARD_WIDTH = 228.0f, CARD_TOP = -165.0f, CARD_BOTTOM = 110.0f;
constexpr uint32_t WHITE = 0xFFFFFFFF;

const pugi::xml_document* fLoaderXml(const char* name) { return gLoader ? gLoader->fLoadXml(name) : nullptr; }

}  // namespace

void MAHJONG_GAME_MANAGER::fCheckTrophies(int event) {
    // The award on screen waits for its confirmation before anything else is tested.
    if (trophyBox && trophyBox->fVisible()) return;
    MAHJONG_TROPHY_FACTS facts;
    if (play) {
        facts.multiplier = play->panel->fGetMultiplier();
        facts.levelStars = play->layout->stars;
    }
    if (event == TROPHY_EVENT_XP_STEP) facts.rankXp = fReadRankXp(fLoaderXml("default_player.xml"));
    // A day's deal won after midnight still counts: the streak runs up to yesterday while today is untried.
    if (event == TROPHY_EVENT_DAILY_WON) facts.dailyStreak = fDailyStreak(player.daily, fDayNumber(fToday()));
    if (const int id = fTrophyToAward(player, event, facts)) fAwardTrophy(id);
}

void MAHJONG_GAME_MANAGER::fAwardTrophy(int id) {
    if (!trophyBox) return;
    fLogf("trophy %d awarded", id);
    fPlaySound(sounds, "trophie.ogg");
    trophyBox->fShowNotice(u"", fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
    pendingTrophy = std::make_unique<MAHJONG_TROPHY>(id, fLoaderXml("trophies.xml"), strings);
}

void MAHJONG_GAME_MANAGER::fUpdateAwardBox() {
    if (trophyBox->fUpdate() != STORE_MESSAGE_BOX::OK) return;
    // Confirmed: the trophy is the player's from now on, also on disk.
    if (pendingTrophy && !fHasTrophy(player, pendingTrophy->id)) {
        player.trophies.push_back(pendingTrophy->id);
        player.fSave();
    }
    trophyBox->fHide();
}

void MAHJONG_GAME_MANAGER::fDrawAwardBox() {
    if (!trophyBox || !trophyBox->fVisible()) return;
    trophyBox->fDraw(regularFont.get());
    if (!pendingTrophy) return;
    const float x = trophyBox->fX(), y = trophyBox->fY();
    KC_SPRITE& picture = *pendingTrophy->sprite;
    picture.fSetPosition(x - TROPHY_LEFT_OF_BOX, y + TROPHY_BELOW_BOX);
    if (picture.texture) picture.fDraw();
    if (!boldFont || !regularFont) return;
    const MAHJONG_TROPHY_CARD card =
        fTrophyCard(*pendingTrophy, *boldFont, *regularFont, CARD_WIDTH, CARD_BOTTOM - CARD_TOP);
    // The words level with the picture's middle, inside the card.
    const float middle = y + TROPHY_BELOW_BOX - static_cast<float>(picture.height) / 2.0f;
    const float top = std::max(y + CARD_TOP, std::min(middle - card.height / 2.0f, y + CARD_BOTTOM - card.height));
    boldFont->fSetColor(WHITE);
    regularFont->fSetColor(fGetConsts()->goldenColor);
    fDrawTrophyCard(card, *boldFont, *regularFont, x + CARD_LEFT, top);
    // The bold font's usual colour for whoever draws next.
    boldFont->fSetColor(fGetConsts()->goldenColor);
}

#include "game/screens/title_screen.h"

#include <utility>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "engine/video/video.h"
#include "game/play/consts.h"
#include "game/screens/game_manager.h"
#include "game/screens/player_box.h"
#include "game/screens/player_options.h"
#include "game/screens/players_screen.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr float PANEL_RIGHT = 100.0f;  // panel and Play: right of the window centre
constexpr float PLAYERS_X = -40.0f, QUIT_X = 240.0f;
constexpr int WIDE_BUTTON_WIDTH = 207, WIDE_BUTTON_HEIGHT = 71;
constexpr float TITLE_WORDS_Y = 362.0f;  // under the rule the title picture draws at y 330
constexpr uint32_t IVORY = 0xFFFAF3E2;

// The button gives its subscription back when it goes; pictures lists it to be put away meanwhile.
std::unique_ptr<KC_PUSH_BUTTON> fButton(const char* name, int shape, int width, int height,
                                        std::vector<KC_TEXTURE*>& pictures) {
    auto button = std::make_unique<KC_PUSH_BUTTON>(fSubscribe(name, pictures), nullptr, shape, width, height);
    // The pictures carry a glow around the buttons; only their inner part answers the mouse.
    button->shape.width *= MAHJONG_TITLE_SCREEN::HIT_SCALE;
    return button;
}

}  // namespace

MAHJONG_TITLE_SCREEN::MAHJONG_TITLE_SCREEN(MAHJONG_GAME_MANAGER& manager) : manager(manager) {
    fHoldWhileShown(_subscriptions);
    fHoldWhileShown(_buttonPictures);

    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    picture = fWindowBackdrop("title_screen.jpg", _subscriptions);
    picture->fSetPosition(w / 2.0f, h / 2.0f - 1.0f);
    panel = fCentredSprite("TitleScreenButtun_back.png", _subscriptions);
    parkedY = h + PANEL_TRAVEL + 1.0f - panel->height / 2.0f;
    panel->fSetPosition(w / 2.0f + PANEL_RIGHT, parkedY);
    play = fButton("PlayButton.png", KC_HIT_SHAPE::CIRCLE, 0, 0, _buttonPictures);
    players =
        fButton("PlyersButton.png", KC_HIT_SHAPE::RECTANGLE, WIDE_BUTTON_WIDTH, WIDE_BUTTON_HEIGHT, _buttonPictures);
    quit = fButton("QuitButtin.png", KC_HIT_SHAPE::RECTANGLE, WIDE_BUTTON_WIDTH, WIDE_BUTTON_HEIGHT, _buttonPictures);
    freePlay =
        fButton("FreePlayButton.png", KC_HIT_SHAPE::RECTANGLE, WIDE_BUTTON_WIDTH, WIDE_BUTTON_HEIGHT, _buttonPictures);
    const float y = parkedY + static_cast<float>(panel->height) / 2.0f - ROW_ABOVE_BOTTOM;
    play->node->fSetPosition(w / 2.0f + PANEL_RIGHT, y);
    players->node->fSetPosition(w / 2.0f + PLAYERS_X, y);
    quit->node->fSetPosition(w / 2.0f + QUIT_X, y);
    freePlay->node->fSetPosition(w / 2.0f + PANEL_RIGHT, y - FREE_PLAY_ABOVE);
}

MAHJONG_TITLE_SCREEN::~MAHJONG_TITLE_SCREEN() {
    fCloseClip();
    picture.reset();
    panel.reset();
    fUnsubscribeAll(_subscriptions);
}

float MAHJONG_TITLE_SCREEN::fPanelY() const { return panel->node->position.y; }

void MAHJONG_TITLE_SCREEN::fMovePanel(float dy) {
    panel->node->position.y += dy;
    for (KC_PUSH_BUTTON* button : {play.get(), players.get(), quit.get(), freePlay.get()})
        button->node->position.y += dy;
}

void MAHJONG_TITLE_SCREEN::fCloseClip() {
    clipPicture.reset();
    if (clip && gLoader) {
        clip->fClose();
        gLoader->fUnscribeVideo(clip);
    }
    clip = nullptr;
}

void MAHJONG_TITLE_SCREEN::fLeave(int) {
    clipWanted = false;
    fCloseClip();
}

void MAHJONG_TITLE_SCREEN::fOpenClip() {
    clipWanted = false;
    // The clip is a nicety: without it (or when it cannot be decoded) the still picture shows.
    if (gLoader && gLoader->fFindResource(CLIP)) clip = gLoader->fLoadVideo(CLIP);
    if (!clip || !clip->texture) return fCloseClip();
    clip->playing = false;
    clipPicture = std::make_unique<KC_SPRITE>(clip->texture);
    clipPicture->fSetPivot(1);
    clipPicture->fSetSize(static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
}

void MAHJONG_TITLE_SCREEN::fRunClip() {
    if (clipWanted) fOpenClip();
    if (!clip) return;
    if (clipFade.active) {
        clipFade.fUpdate(gFrameDelta);
        // The still picture the clip ends on stays: nothing is decoded any more.
        if (!clipFade.active) fCloseClip();
        return;
    }
    if (clip->framesShown == 0 && !clip->playing) {
        clip->playing = true;
        // Every video shares one frame countdown, and videos updated slower than their frame rate
        // leave it in debt: started on that debt the clip would show a frame every update and run
        // short. It starts on a fresh countdown instead.
        KC_VIDEO::countdown = 0.0f;
    }
    // A key or a click skips the rest of the clip.
    const bool skipped = gInput && gInput->lastKey != 0;
    if (!skipped) clip->fUpdate();
    if (skipped || !clip->playing) {
        clip->playing = false;
        clipFade.fStart(clipPicture.get(), false, manager.times.fadeTime);
    }
}

float MAHJONG_TITLE_SCREEN::fQuietFor() const {
    return clipWanted || clip || panelSlide.active || leaving ? 0.0f : KC_APP::FOREVER;
}

void MAHJONG_TITLE_SCREEN::fEnter(int from) {
    // Only the first screen after the intro plays the clip; a start into the editor or a level
    // never shows it.
    clipWanted = from == MAHJONG_GAME_MANAGER::NO_SCREEN;
    leaving = false;
    ready = false;
    players->fSetState(manager.fScreen(PLAYERS_SCREEN) ? 0 : 3);
    freePlay->fSetState(manager.fScreen(FREE_PLAY_SCREEN) ? 0 : 3);
    panelSlide.fStart(fPanelY(), fPanelY() + static_cast<float>(fGetConsts()->startOffset), manager.times.fadeTime);
}

int MAHJONG_TITLE_SCREEN::fUpdate() {
    fRunClip();
    // The box runs whatever the panel and the mask do: the name box slides away while the title
    // makes way for the game.
    const int answer = manager.fBoxShown() ? fAnswer() : 0;
    if (manager.screenFade.active) return answer;
    if (panelSlide.active) fMovePanel(panelSlide.fUpdate(gFrameDelta));
    if (leaving && !panelSlide.active) {
        // The panel is below the window: black out, then change screens.
        if (fAlpha(*manager.blackMask) < 255) {
            manager.screenFade.fStart(manager.blackMask.get(), true, manager.times.fadeTime);
            return answer;
        }
        leaving = false;
        // Where Play leads is settled as the title goes: first the opening comic, then the career.
        const int career = manager.player.seenStartComics ? PACKS_SCREEN : START_COMICS_SCREEN;
        manager.nextScreen = manager.fRoute(leavingTo == FREE_PLAY_SCREEN ? FREE_PLAY_SCREEN : career);
        manager.loadMenus();
        return answer;
    }
    // The buttons ride on the panel as it slides in and answer at once.
    if (leaving || manager.fBoxShown()) return answer;
    if (!ready) {
        ready = true;
        fLog("Title screen ready");
    }
    fButtons();
    return 0;
}

void MAHJONG_TITLE_SCREEN::fFocusOrder(KC_FOCUS_ORDER& order) {
    if (leaving || manager.screenFade.active) return;
    order.fAdd(*play);
    if (manager.fScreen(PLAYERS_SCREEN)) order.fAdd(*players);
    if (manager.fScreen(FREE_PLAY_SCREEN)) order.fAdd(*freePlay);
    order.fAdd(*quit);
}

void MAHJONG_TITLE_SCREEN::fChoose(int to) {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    leavingTo = to;
    if (manager.player.name.empty()) {
        fPlaySound(manager.sounds, "button_click.ogg");
        // In the middle of the window, as every box is (not over the panel, right of it).
        manager.playerBox->fAskName(NAME_QUESTION, manager.fText("typenewplname"), w / 2.0f,
                                    h / 2.0f - 20.0f + SELECT_PLAYER_MSG_BOX::ENTRY_ABOVE);
        return;
    }
    fPlaySound(manager.sounds, "button_play_click.ogg");
    fSetOff(to);
}

void MAHJONG_TITLE_SCREEN::fButtons() {
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    if (play->fUpdate() == KC_PUSH_BUTTON::CLICKED) return fChoose(PACKS_SCREEN);
    if (manager.fScreen(FREE_PLAY_SCREEN) && freePlay->fUpdate() == KC_PUSH_BUTTON::CLICKED)
        return fChoose(FREE_PLAY_SCREEN);
    if (quit->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        box.fAsk(QUIT_QUESTION, manager.fText("want2quit"), w / 2.0f, h / 2.0f);
        return;
    }
    if (MAHJONG_SCREEN* list = manager.fScreen(PLAYERS_SCREEN); list && players->fUpdate() == KC_PUSH_BUTTON::CLICKED) {
        fPlaySound(manager.sounds, "button_click.ogg");
        manager.fShowPicturesOf(PLAYERS_SCREEN);
        manager.currentScreen = PLAYERS_SCREEN;
        list->fEnter(TITLE_SCREEN);
    }
}

int MAHJONG_TITLE_SCREEN::fAnswer() {
    SELECT_PLAYER_MSG_BOX& box = *manager.playerBox;
    if (!box.fVisible()) return 0;  // the general box belongs to whoever opened it
    const int answer = box.fUpdateWithEntry();
    if (answer == 0) return 0;
    fLog("kcAPP->keyboardHide();");
    if (box.tag == QUIT_QUESTION) return answer == STORE_MESSAGE_BOX::OK ? MAHJONG_GAME_MANAGER::QUIT : 0;
    std::u16string name;
    // A name already in the file is refused: creating it again would wipe that player's career.
    if (answer != STORE_MESSAGE_BOX::OK || fCheckNewPlayerName(manager, name) != 1) return 0;
    fLog("+====================== newname== " + fToUtf8(name));
    // A player who cannot be saved plays on as created, in memory (the manager has said why).
    const bool saved = fCreatePlayer(manager.player, name, manager.optionViews) == 1;
    box.fHide();
    if (saved) manager.player = MAHJONG_PLAYER(fPlayerFilePath(), name);
    manager.fRebuildMenus();
    // The name was asked for by Play or Free play: the game goes on without a second click.
    fSetOff(leavingTo);
    return 0;
}

void MAHJONG_TITLE_SCREEN::fSetOff(int to) {
    panelSlide.fStart(fPanelY(), fPanelY() + PANEL_TRAVEL, manager.times.fadeTime);
    leaving = true;
    leavingTo = to;
}

void fDrawTitleWords(KC_FONT& font, const std::u16string& words) {
    font.fSetAlignment(0);
    font.fSetColor(IVORY);
    fDrawLineCentred(font, fWindowWidth() / 2.0f, TITLE_WORDS_Y, words.c_str());
}

void MAHJONG_TITLE_SCREEN::fDraw() {
    picture->fDraw();
    if (clip && clip->framesShown > 0) clipPicture->fDrawAt(0.0f, 0.0f);
    if (KC_FONT* font = manager.boldFont.get()) fDrawTitleWords(*font, manager.fText("title_subtitle"));
    panel->fDraw();
    play->fDraw();
    players->fDraw();
    quit->fDraw();
    freePlay->fDraw();
    // The wide buttons' pictures carry no words: each language writes its own.
    if (KC_FONT* font = manager.boldFont.get()) {
        font->fSetColor(fGetConsts()->goldenColor);
        for (auto [button, key] : {std::pair{players.get(), "players"}, std::pair{quit.get(), "quit"},
                                   std::pair{freePlay.get(), "freeplay"}})
            fDrawLineCentred(*font, button->node->position.x, button->node->position.y, manager.fText(key).c_str());
    }
}

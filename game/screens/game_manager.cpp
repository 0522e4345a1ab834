

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/core/window.h"
#include "engine/platform/locale.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/consts.h"
#include "game/play/pack_keys.h"
#include "game/play/save_notices.h"
#include "game/play/sound_manager.h"
#include "game/screens/awards.h"
#include "game/screens/comics_screens.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/game_manager.h"
#include "game/screens/help_screen.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/records_screen.h"
#include "game/screens/store_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/options_screen.h"
#include "game/screens/packs_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/players_screen.h"
#include "game/screens/screen_images.h"
#include "game/screens/title_screen.h"
#include "game/screens/trophies_screen.h"
#include "game/screens/tutorial.h"
#include <algorithm>
#include <string>

using namespace KOR;

namespace {

// Where the flow goes when a wanted screen is not built: on towards the board from the title,
// back towards the title from the board.
int fForward(int state) {
    switch (state) {
    case START_COMICS_SCREEN:
    case END_COMICS_SCREEN:
    case TROPHIES_SCREEN:
    case STORE_SCREEN:
    case RECORDS_SCREEN: return PACKS_SCREEN;
    case PACKS_SCREEN: return LEVELS_SCREEN;
    case LEVELS_SCREEN: return LEVEL_START_SCREEN;
    case LEVEL_START_SCREEN:
    case LEVEL_COMPLETE_SCREEN: return GAME_SCREEN;
    default: return TITLE_SCREEN;
    }
}

int fBack(int state) {
    switch (state) {
    case LEVEL_COMPLETE_SCREEN:
    case END_COMICS_SCREEN:
    case TROPHIES_SCREEN:
    case STORE_SCREEN:
    case RECORDS_SCREEN: return LEVELS_SCREEN;
    case LEVELS_SCREEN: return PACKS_SCREEN;
    default: return TITLE_SCREEN;
    }
}

bool fBoardScreen(int state) {
    return state == GAME_SCREEN || state == LEVEL_START_SCREEN || state == LEVEL_COMPLETE_SCREEN;
}

const std::string RULE(76, '=');
constexpr int FOCUS_RING_CORNER = 16;  // Focus_ring.png's corners, kept whole

// The tutorial runs and shows over the level-start and play screens only.
bool fTutorialScreen(int state) { return state == GAME_SCREEN || state == LEVEL_START_SCREEN; }

}  // namespace

void fPlaySound(MAHJONG_SOUND_MANAGER* sounds, const char* name) {
    if (sounds) sounds->fPlay(name);
}

MAHJONG_GAME_MANAGER::MAHJONG_GAME_MANAGER(MAHJONG_SOUND_MANAGER* sounds, MAHJONG_MUSIC_MANAGER* music,
                                           const std::string& askedLanguage)
    : sounds(sounds), music(music) {
    menuPanelX = static_cast<float>(fGetConsts()->startOffset);
    fSaveNotices().fReset();
    for (const char* pack : PACKS) fAddPasswordPack(pack);
    const pugi::xml_document* table = gLoader ? gLoader->fLoadXml("strings.xml") : nullptr;
    languages = fTableLanguages(table);
    if (gLoader) gLoader->fUnscribeXml(table);
    if (!askedLanguage.empty()) {
        forcedLanguage = fMatchLanguage(languages, {fLanguageTag(askedLanguage)});
        if (forcedLanguage.empty()) fLog("--lang " + askedLanguage + ": the game has no such language (" + fLanguageList() + ")");
    }
    // The last player's choice, read ahead of the profile so that the intro speaks it already.
    fUseLanguage(fWantedLanguage(MAHJONG_PLAYER(fPlayerFilePath(), std::u16string()).language));
}

MAHJONG_GAME_MANAGER::~MAHJONG_GAME_MANAGER() {
    if (currentScreen != NO_SCREEN) fSaveWindowSize();
    // Screens and boxes hold sprites on the shared pictures: they go first.
    for (auto& screen : _screens) screen.reset();
    menuPanel.reset();
    helpOverlay.reset();
    optionsOverlay.reset();
    messageBox.reset();
    trophyBox.reset();
    noticeBox.reset();
    pendingTrophy.reset();
    playerBox.reset();
    tutorial.reset();
    fDestroyBoard();
    fUnsubscribeAll(_subscriptions);
    fUnsubscribeAll(_wall);
    fUnsubscribeAll(_fontPages);
}

// A text is looked up and converted once, so a later change of the string table does not reach a
// key already asked for. Map entries do not move when others are added, so callers may keep the
// reference.
const std::u16string& MAHJONG_GAME_MANAGER::fText(const std::string& key) {
    auto it = _texts.find(key);
    if (it == _texts.end()) it = _texts.emplace(key, fToUtf16(strings.fLookup(key))).first;
    return it->second;
}

// NO_SCREEN is -1 and gives null here, so callers can pass currentScreen without checking it
// first.
MAHJONG_SCREEN* MAHJONG_GAME_MANAGER::fScreen(int state) const {
    return state >= 0 && state < SCREEN_STATES ? _screens[state].get() : nullptr;
}

// The old screen of the slot is destroyed at once. A screen passed for a state out of range is
// destroyed too, as nothing takes it over.
void MAHJONG_GAME_MANAGER::fSetScreen(int state, std::unique_ptr<MAHJONG_SCREEN> screen) {
    if (state >= 0 && state < SCREEN_STATES) _screens[state] = std::move(screen);
}

// The direction is chosen once, from the current screen. With the store not built, a wish for it
// leads to the packs from the title but to the levels from the play screen. From one board screen
// to another the way is forward.
int MAHJONG_GAME_MANAGER::fRoute(int wanted) const {
    const bool back = fBoardScreen(currentScreen) && !fBoardScreen(wanted);
    // Every chain ends at the title or the play screen; the bound only guards an unbuilt title.
    for (int hops = 0; hops < SCREEN_STATES && !fScreen(wanted); ++hops)
        wanted = back ? fBack(wanted) : fForward(wanted);
    return wanted;
}

bool MAHJONG_GAME_MANAGER::fBoxShown() const {
    for (const STORE_MESSAGE_BOX* box : fScreenBoxes())
        if (box && box->fVisible()) return true;
    return false;
}

std::array<STORE_MESSAGE_BOX*, 2> MAHJONG_GAME_MANAGER::fScreenBoxes() const {
    return {messageBox.get(), playerBox.get()};
}

bool MAHJONG_GAME_MANAGER::fRunLeftBoxes() {
    bool shown = false;
    for (STORE_MESSAGE_BOX* box : fScreenBoxes()) {
        if (!box || !box->leftBehind || !box->fVisible()) continue;
        box->fUpdate();
        shown = shown || box->fVisible();
    }
    return shown;
}

void MAHJONG_GAME_MANAGER::fLoadShared() {
    fLog("Init dark back");
    for (auto& back : darkBack) back = fWindowBackdrop("Dark_back.png", _subscriptions);
    blackMask = fWindowBackdrop("black_mask.png", _subscriptions);
    blackMask->fSetColor(0x00000000);
    pazz = fCentredSprite("pazz.png", _subscriptions);
    goldenStripe = fCentredSprite("golden_stripe.png", _subscriptions);
    focus.fSetRing(fSubscribe("Focus_ring.png", _subscriptions), FOCUS_RING_CORNER,
                   fSubscribe("Focus_ring_round.png", _subscriptions));
    focus.windowWidth = static_cast<float>(fWindowWidth());
    focus.windowHeight = static_cast<float>(fWindowHeight());
    cursor = std::make_unique<KC_SPRITE>(fSubscribe("Cursor.png", _subscriptions));
    cursor->fSetPivot(1);
    bar = std::make_unique<KC_SPRITE>(blackMask->texture);
    bar->fSetColor(0xFF000000);
    optionsShown = false;
    screenBack = fCentredSprite("screen_back.jpg", _wall);
    _wallPictures.fHold(_wall);
    screenBack->fSetPosition(fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
}

void MAHJONG_GAME_MANAGER::fBuildFonts() {
    // Built once and loaded again in place for another language, so that whoever points at a font
    // keeps it; the new pages are taken before the old go, so a page two languages share stays.
    if (!regularFont) {
        regularFont = std::make_unique<KC_FONT>();
        boldFont = std::make_unique<KC_FONT>();
        boldStrokeFont = std::make_unique<KC_FONT>();
    }
    // Every font's boxes carry the padding its tracking takes back, in every language.
    std::vector<KC_TEXTURE*> pages;
    fLoadGameFont(*regularFont, strings, "regular_font_fnt", "regular_font_png", -8, pages);
    fLoadGameFont(*boldFont, strings, "bold_font_fnt", "bold_font_png", -3, pages);
    fUnsubscribeAll(_fontPages);
    _fontPages = std::move(pages);
    // Only the level panels and the credits draw outlined titles: they hold this page while they
    // are shown (fHoldFontPage), and the title and the board do without it.
    fReloadGameFont(*boldStrokeFont, strings, "bold_font_fnt", "bold_font_stroke_png", -3, fAllScreens());
}

std::vector<MAHJONG_SCREEN*> MAHJONG_GAME_MANAGER::fAllScreens() const {
    std::vector<MAHJONG_SCREEN*> all;
    for (const auto& screen : _screens)
        if (screen) all.push_back(screen.get());
    for (MAHJONG_SCREEN* overlay : {helpOverlay.get(), optionsOverlay.get()})
        if (overlay) all.push_back(overlay);
    return all;
}

std::string MAHJONG_GAME_MANAGER::fLanguageList() const {
    std::string list;
    for (const MAHJONG_LANGUAGE& known : languages) list += (list.empty() ? "" : " ") + known.code;
    return list;
}

std::string MAHJONG_GAME_MANAGER::fWantedLanguage(const std::string& playersChoice) const {
    if (!forcedLanguage.empty()) return forcedLanguage;
    if (fFindLanguage(languages, playersChoice)) return playersChoice;
    if (!playersChoice.empty())
        fLog("The player's language " + playersChoice + " is not the game's (" + fLanguageList() + ")");
    const std::string system = fMatchLanguage(languages, fPreferredLanguages());
    return system.empty() ? MAHJONG_ENGLISH : system;
}

void MAHJONG_GAME_MANAGER::fUseLanguage(const std::string& code) {
    const MAHJONG_LANGUAGE* chosen = fFindLanguage(languages, code);
    // A table without the languages' row holds English in its first language column.
    const int column = chosen ? chosen->column : 2;
    if (!language.empty() && column == fGetConsts()->lang) return;
    const pugi::xml_document* table = gLoader ? gLoader->fLoadXml("strings.xml") : nullptr;
    strings.fInit(table, 1, column);
    if (gLoader) gLoader->fUnscribeXml(table);
    // The board and the editor read their own words from this column.
    fGetConsts()->lang = column;
    language = chosen ? chosen->code : MAHJONG_ENGLISH;
    _texts.clear();
    fLog("Language " + language);
    if (!regularFont) return;  // nothing is built in the old one yet
    fBuildFonts();
    fRebuildMenus();
    for (MAHJONG_SCREEN* screen : fAllScreens()) screen->fChangeLanguage();
    if (play) {
        play->fGivePauseWords();
        play->fGiveAidWords();
        play->layout->specialViewMessage = fText("pleaseclickanywhere");
    }
    // The old language's pages go now that nothing holds them.
    if (gLoader) gLoader->fReleaseUnused();
}

void MAHJONG_GAME_MANAGER::fChooseLanguage(const std::string& code) {
    if (!fFindLanguage(languages, code)) return;
    // The player's choice outlives this run's --lang.
    forcedLanguage.clear();
    player.language = code;
    if (!player.name.empty()) player.fSave();
    fUseLanguage(code);
}

void MAHJONG_GAME_MANAGER::fLoadingStep(int& percent) {
    switch (percent) {
    case 0: percent = 10; break;
    case 10:
        CheckPlayer(player);
        // The rank and pack tables before the menu panel, which shows the rank.
        fLoadCareerTables(player.filePath.empty() ? fPlayerFilePath() : player.filePath,
                          gLoader ? gLoader->fLoadXml("default_player.xml") : nullptr, career);
        if (const pugi::xml_document* fx = gLoader ? gLoader->fLoadXml("fx_params.xml") : nullptr)
            fReadScreenTimes(*fx, times);
        fLoadShared();
        fBuildFonts();
        playerBox = std::make_unique<SELECT_PLAYER_MSG_BOX>(sounds, times.fadeTime, boldFont.get());
        menuPanel = std::make_unique<MAHJONG_MENU_PANEL>(*this);
        menuPanel->onAwardStep = [this] { fRefreshRanks(true); };
        menuPanel->onTrophyEvent = [this](int event) { fCheckTrophies(event); };
        // The board's screens are the manager's own, so they are always there.
        fSetScreen(GAME_SCREEN, std::make_unique<MAHJONG_PLAY_SCREEN>(*this));
        fSetScreen(LEVEL_START_SCREEN, std::make_unique<MAHJONG_LEVEL_START_SCREEN>(*this));
        fSetScreen(LEVEL_COMPLETE_SCREEN, std::make_unique<MAHJONG_LEVEL_COMPLETE_SCREEN>(*this));
        percent = 20;
        break;
    case 20:
        fSetScreen(TITLE_SCREEN, std::make_unique<MAHJONG_TITLE_SCREEN>(*this));
        percent = 30;
        break;
    case 30: fSetScreen(PLAYERS_SCREEN, std::make_unique<MAHJONG_PLAYERS_SCREEN>(*this)); [[fallthrough]];
    case 40:
        // The help pages, the page arrows and the general message box, in the same update as 30.
        helpOverlay = std::make_unique<MAHJONG_HELP_SCREEN>(*this);
        pageRight = fCentredSprite("RightPoint_smoll.png", _subscriptions);
        pageLeft = fCentredSprite("LeftPoint_smoll.png", _subscriptions);
        messageBox = std::make_unique<STORE_MESSAGE_BOX>(sounds, times.fadeTime);
        messageBox->wordFont = regularFont.get();
        trophyBox = std::make_unique<STORE_MESSAGE_BOX>(sounds, times.fadeTime);
        noticeBox = std::make_unique<STORE_MESSAGE_BOX>(sounds, times.fadeTime);
        tutorial = std::make_unique<MAHJONG_TUTORIAL>(*this);
        fLog(RULE);
        percent = 50;
        break;
    case 50: percent = 60; break;
    case 60:
        fLog("123");
        fSetScreen(TROPHIES_SCREEN, std::make_unique<MAHJONG_TROPHIES_SCREEN>(*this));
        fLog("456");
        percent = 70;
        break;
    case 70:
        fSetScreen(PACKS_SCREEN, std::make_unique<MAHJONG_PACKS_SCREEN>(*this));
        fSetScreen(LEVELS_SCREEN, std::make_unique<MAHJONG_LEVELS_SCREEN>(*this));
        fSetScreen(START_COMICS_SCREEN, std::make_unique<MAHJONG_START_COMICS_SCREEN>(*this));
        fSetScreen(END_COMICS_SCREEN, std::make_unique<MAHJONG_END_COMIC_SCREEN>(*this));
        fSetScreen(STORE_SCREEN, std::make_unique<MAHJONG_STORE_SCREEN>(*this));
        fSetScreen(RECORDS_SCREEN, std::make_unique<MAHJONG_RECORDS_SCREEN>(*this));
        fSetScreen(FREE_PLAY_SCREEN, std::make_unique<MAHJONG_FREE_PLAY_SCREEN>(*this));
        percent = 80;
        break;
    case 80:
        optionsOverlay = std::make_unique<MAHJONG_OPTIONS_SCREEN>(*this);
        percent = 90;
        break;
    case 90:
        fApplyPlayerOptions();
        if (MAHJONG_SCREEN* title = fScreen(TITLE_SCREEN)) title->fEnter(NO_SCREEN);
        blackMask->fSetColor(0x00FFFFFF);
        currentScreen = nextScreen = TITLE_SCREEN;
        // Every screen was built with its pictures; the intro's end releases all but the title's.
        fShowPicturesOf(TITLE_SCREEN);
        for (MAHJONG_SCREEN* overlay : {helpOverlay.get(), optionsOverlay.get()})
            if (overlay) overlay->fPutAwayPictures();
        fReadScreenEffects();
        award.counting = false;
        percent = LOADED;
        break;
    default: break;
    }
}

void MAHJONG_GAME_MANAGER::fReadScreenEffects() {
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments. If the file cannot be loaded, the effects stay as they were.
    if (const pugi::xml_document* fx = gLoader ? gLoader->fLoadXml("fx_params.xml") : nullptr)
        ::fReadScreenEffects(*fx, effects);
}

void MAHJONG_GAME_MANAGER::fApplyPlayerOptions() {
    optionViews.sounds = sounds;
    optionViews.music = music;
    optionViews.musicEnabled = fGetConsts()->music;
    fApplyOptions(player, optionViews);
    fUseLanguage(fWantedLanguage(player.language));
}

// Parts not built yet are skipped, so this can also be called before loading is done.
void MAHJONG_GAME_MANAGER::fRebuildMenus() {
    if (menuPanel) menuPanel->fRefreshRank();
    for (auto& screen : _screens)
        if (screen) screen->fRebuild();
    if (helpOverlay) helpOverlay->fRebuild();
}

MAHJONG_LEVEL_PLAY* MAHJONG_GAME_MANAGER::fOpenBoard() {
    if (play) return play.get();
    play = std::make_unique<MAHJONG_LEVEL_PLAY>(player, sounds);
    play->fInit();
    play->layout->messageFont = boldFont.get();
    play->focus = &focus;
    play->drawUnderPanel = [this] {
        if (!tutorial || !fTutorialScreen(currentScreen)) return false;
        tutorial->fDrawBand();
        return tutorial->active && tutorial->fBandShown();
    };
    play->layout->specialViewMessage = fText("pleaseclickanywhere");
    return play.get();
}

void MAHJONG_GAME_MANAGER::fDestroyBoard() { play.reset(); }

void MAHJONG_GAME_MANAGER::fPutAwayOverlay(MAHJONG_SCREEN* overlay) {
    if (!overlay) return;
    overlay->fPutAwayPictures();
    // Follows the giving back, so that the loader can drop pictures which only this overlay held.
    if (gLoader) gLoader->fReleaseUnused();
}

void MAHJONG_GAME_MANAGER::fSetPaused(bool paused) {
    if (MAHJONG_SCREEN* screen = fScreen(currentScreen)) screen->fPause(paused);
}

void MAHJONG_GAME_MANAGER::fClose() {
    if (MAHJONG_SCREEN* screen = fScreen(currentScreen)) screen->fClose();
}

int MAHJONG_GAME_MANAGER::fUpdate() {
    if (currentScreen == NO_SCREEN) return 0;
    fFullScreenKeys();
    fDeclareFocus();
    // An overlay clears its flag itself once it has slid away.
    if (helpShown) {
        if (helpOverlay)
            helpOverlay->fUpdate();
        else
            helpShown = false;
        if (!helpShown) fPutAwayOverlay(helpOverlay.get());
        return 0;
    }
    if (optionsShown) {
        if (optionsOverlay)
            optionsOverlay->fUpdate();
        else
            optionsShown = false;
        if (!optionsShown) fPutAwayOverlay(optionsOverlay.get());
        return 0;
    }
    if (trophyBox && trophyBox->fVisible()) {
        fUpdateAwardBox();
        return 0;
    }
    if (const int noticed = fUpdateSaveNotice(); noticed >= 0 || noticed == QUIT) return noticed;
    screenFade.fUpdate(gFrameDelta);
    // A box answered on the screen before stays modal until it has slid away.
    if (fRunLeftBoxes()) return 0;
    if (tutorial && fTutorialScreen(currentScreen) && !fBoxShown()) tutorial->fStep();
    int result = 0;
    if (MAHJONG_SCREEN* screen = fScreen(currentScreen)) result = screen->fUpdate();
    fDebugKeys();
    return result == QUIT ? QUIT : 0;
}

float MAHJONG_GAME_MANAGER::fQuietFor() const {
    // The overlays and the award count are not told here: they are taken to move.
    if (currentScreen == NO_SCREEN || helpShown || optionsShown || award.counting) return 0.0f;
    // The menu panel's slide is left out: it moves only under the screens that run the panel, and
    // those, with its glow pulsing, never rest; elsewhere it may stand half done and still.
    if (screenFade.active || screenSlide.active) return 0.0f;
    float quiet = KOR::KC_APP::FOREVER;
    for (const STORE_MESSAGE_BOX* box : {messageBox.get(), trophyBox.get(), static_cast<STORE_MESSAGE_BOX*>(playerBox.get())})
        if (box) quiet = std::min(quiet, box->fQuietFor());
    if (tutorial && fTutorialScreen(currentScreen)) quiet = std::min(quiet, tutorial->fQuietFor());
    if (const MAHJONG_SCREEN* screen = fScreen(currentScreen)) quiet = std::min(quiet, screen->fQuietFor());
    return quiet;
}

void MAHJONG_GAME_MANAGER::fDraw() {
    if (currentScreen == NO_SCREEN) return;
    // The player list lies over the title screen.
    if (currentScreen == PLAYERS_SCREEN)
        if (MAHJONG_SCREEN* title = fScreen(TITLE_SCREEN)) title->fDraw();
    if (MAHJONG_SCREEN* screen = fScreen(currentScreen)) screen->fDraw();
    if (tutorial && fTutorialScreen(currentScreen)) tutorial->fDraw();
    fDrawFocus(FOCUS_SCREEN);
    if (fAlpha(*blackMask) > 0) blackMask->fDraw();
    fDrawAwardBox();
    fDrawFocus(FOCUS_AWARD_BOX);
    if (messageBox) messageBox->fDraw(boldFont.get());
    fDrawFocus(FOCUS_MESSAGE_BOX);
    if (playerBox) playerBox->fDraw(boldFont.get());
    fDrawFocus(FOCUS_PLAYER_BOX);
    fDrawSaveNotice();
    fDrawFocus(FOCUS_NOTICE_BOX);
    if (optionsShown && optionsOverlay) optionsOverlay->fDraw();
    fDrawFocus(FOCUS_OPTIONS);
    if (helpShown && helpOverlay) helpOverlay->fDraw();
    fDrawFocus(FOCUS_HELP);
    if (showRates && regularFont && gApp)
        regularFont->fPrint(90.0f, 20.0f, "ups %i fps %i", gApp->measuredUps, gApp->measuredFps);
}

void MAHJONG_GAME_MANAGER::fDrawLetterboxAndCursor() {
    // The bar is made in the loading step at 10; before that there is nothing to draw here, the
    // cursor included.
    if (!bar) return;
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    int clientWidth = 0, clientHeight = 0;
    if (gWindow) gWindow->fClientSize(clientWidth, clientHeight);
    float scale = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
    fFitPicture(fWindowWidth(), fWindowHeight(), clientWidth, clientHeight, scale, offsetX, offsetY);
    // Quads beyond the picture, as large as the picture itself: wide enough for any window.
    bar->fSetPivot(1);
    // An offset under one pixel gets no bar. For a picture of 1000 by 700 the left bar covers x
    // from -1000 to 0 and y from -700 to 1400, and the right one starts at x 1000.
    if (offsetX >= 1.0f) {
        bar->fSetSize(w, 3.0f * h);
        bar->fDrawAt(-w, -h);
        bar->fDrawAt(w, -h);
    }
    if (offsetY >= 1.0f) {
        bar->fSetSize(3.0f * w, h);
        bar->fDrawAt(-w, -h);
        bar->fDrawAt(-w, h);
    }
    // Comes last so that the cursor lies over the bars as well, and only for a player who chose
    // the game's own cursor.
    if (player.customCursor && cursor && gInput)
        cursor->fDrawAt(static_cast<float>(gInput->mouse.x), static_cast<float>(gInput->mouse.y));
}

#pragma once
// Free play's screen (FREE_PLAY_SCREEN), from the title's Free play button: on the left the chooser,
// five cards a page of the layouts free play offers (free_play.h), each with its thumbnail, name,
// kind, tile count and the player's free-play records on it; under it the page arrows and the three
// plates that deal the chosen layout: New deal, Deal number… (asks for a number in the player box)
// and Same deal again (the deal last played of it, named under the plates). On the right the daily
// deal's board (daily_panel.h). A game is played on the own-level screen, outside the career, and
// comes back here. Up and Down choose a card (turning the page at its ends), Enter deals it anew,
// Escape or the Back button go back to the title. Owns its sprites and buttons.
#include <memory>
#include <string>
#include <vector>

#include "game/play/free_play.h"
#include "game/screens/layout_thumbnail.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_FONT;
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class MAHJONG_DAILY_PANEL;
struct MAHJONG_FREE_GAME;

class MAHJONG_FREE_PLAY_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr int ROWS = 5;  // cards a page
    static constexpr float LIST_X = 355.0f, FIRST_CARD_Y = 125.0f, CARD_STEP = 108.0f;
    static constexpr float CARD_WIDTH = 660.0f, CARD_HEIGHT = 100.0f;
    // Inside a card, from its top left: the thumbnail in its well, the names, the records.
    static constexpr float THUMB_LEFT = 14.0f, THUMB_TOP = 14.0f, THUMB_WIDTH = 128.0f, THUMB_HEIGHT = 72.0f;
    static constexpr float NAME_LEFT = 165.0f, NAME_TOP = 10.0f, LINE_STEP = 20.0f;
    static constexpr float RECORDS_RIGHT = 16.0f, RECORDS_TOP = 8.0f, RECORDS_STEP = 19.0f;
    static constexpr float TITLE_Y = 46.0f, BACK_X = 60.0f, PAGE_Y = 640.0f, PLATES_Y = 694.0f, PLATE_STEP = 220.0f;
    static constexpr float LAST_DEAL_Y = 738.0f;
    static constexpr int DEAL_NUMBER_QUESTION = 1601;  // the player box's tag while it asks for a number
    enum PLATE : int { NEW_DEAL = 0, DEAL_NUMBER, SAME_DEAL, PLATES };

    explicit MAHJONG_FREE_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_FREE_PLAY_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // From the title the list is read afresh (the levels folder may have changed); from a game the
    // chosen card stays. Today's deal is chosen again on another day.
    void fEnter(int from) override;

    // The chosen entry, or null when the list is empty.
    const MAHJONG_FREE_ENTRY* fChosen() const;
    // The card of page row `row`, or null past the list's end.
    const MAHJONG_FREE_ENTRY* fOnCard(int row) const;
    int fPages() const;
    // Deals the chosen layout (seed: 0 for a fresh one, else the deal asked for) on the own-level
    // screen; a layout that cannot be played is told in the message box instead.
    void fPlayChosen(bool withSeed, uint32_t seed);
    void fPlayDaily();
    // The card's lines, as drawn: the name (a career layout's pack, a file's name), its level, its tiles
    // on the left; the records on the right (none before a game).
    std::vector<std::u16string> fCardWords(const MAHJONG_FREE_ENTRY& entry);
    std::vector<std::u16string> fRecordWords(const MAHJONG_FREE_ENTRY& entry);

    MAHJONG_GAME_MANAGER& manager;
    std::vector<std::string> files;  // layout files of the command line, offered after the folder's
    std::vector<MAHJONG_FREE_ENTRY> entries;
    std::vector<MAHJONG_LAYOUT_THUMBNAIL> thumbnails;  // one per entry
    int chosen = 0;
    int page = 0;
    std::unique_ptr<KOR::KC_FONT> bigFont;
    std::unique_ptr<KOR::KC_SPRITE> veil, tile;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> cards[ROWS];
    std::unique_ptr<KOR::KC_PUSH_BUTTON> plates[PLATES];
    std::unique_ptr<KOR::KC_PUSH_BUTTON> backButton, pageBack, pageForward;
    std::unique_ptr<MAHJONG_DAILY_PANEL> daily;
    bool leaving = false;  // the mask fades in, then loadMenus to the title or a game

private:
    void fReadEntries();
    void fChoose(int index);
    void fShowCards();
    void fAskDealNumber();
    void fAnswerDealNumber();
    void fStartGame(const pugi::xml_document& level, const std::string& name, const MAHJONG_FREE_GAME& game);
    void fLeaveFor(int screen);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};


#pragma once
// The help overlay: five pages on "Credits_back.png" that explain the game with demonstration
// tiles and the panel's own pictures, browsed with two arrows and closed with OK, Enter or Escape.
// Every page is laid out the same way: its rows (a picture and its text beside it, the text wrapped
// to the panel) stand evenly spaced in the room between the header and the page label.
// It slides down to the window's centre over the black mask and back above the window. Built once
// while loading; the tile pictures follow the player's tile set when the menus are rebuilt.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class MAHJONG_CHIP;

// The header key and the text keys of help page 1..5.
const char* fHelpHeaderKey(int page);
std::vector<std::string> fHelpTextKeys(int page);

class MAHJONG_HELP_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float OFF_SCREEN_Y = -300.0f;
    static constexpr int PAGES = 5;
    static constexpr int ILLUSTRATIONS = 13;
    static constexpr int DEMO_TILES = 12;
    static constexpr int EXAMPLES = 2;  // the bonus and the special tile of page 2

    explicit MAHJONG_HELP_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_HELP_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The page arrows shown (the keys start on the next page, on the last page on OK) and OK.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Opens the help: the panel slides in over the black mask.
    void fEnter(int from) override;
    // The tile pictures again, from the player's tile set.
    void fRebuild() override;
    void fChangeLanguage() override { fSetPage(page); }
    // Shows page n with its header and texts.
    void fSetPage(int n);

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> panel;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> next, previous, ok;
    std::unique_ptr<KOR::KC_SPRITE> pictures[ILLUSTRATIONS];
    std::vector<std::unique_ptr<MAHJONG_CHIP>> tiles;  // the demonstration tiles of page 1
    std::unique_ptr<MAHJONG_CHIP> examples[EXAMPLES];  // a bonus and a special tile with their faces
    int page = 1;
    std::u16string header;
    std::vector<std::u16string> texts;
    MAHJONG_SLIDE slide;  // the panel's y
    MAHJONG_FADE fade;    // the black mask's
    bool closing = false;

private:
    void fLoadTilePictures();
    void fPlace(float y);
    void fDrawPage(float x, float y, float w, float h);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' pictures: the buttons give them back when they go, the list only while away.
    std::vector<KOR::KC_TEXTURE*> _widgetPictures;
    // The player's tile set, subscribed on its own (it changes with the set) and held only while the
    // help shows; a set chosen while it is away is loaded when it opens.
    std::vector<KOR::KC_TEXTURE*> _tileSet;
    bool _tilesStale = false;
};

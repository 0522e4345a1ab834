#pragma once
// The tutorial over level 1 of pack 1, while the player's tutorial flag is on: ten messages, one at a
// time, on a translucent band that slides up from below the window. Arrows point at what a message
// speaks of and a pulsing frame marks the pair it asks for; while a message waits for the player,
// only that pair (or only the skill, or only the shuffle) can be used. The band slides away when the
// player has done it, and the next message comes once the board offers what it needs:
//   1 the level's tasks (level-start panel), 2 a pair and the free-tile rule, 3 the skill,
//   4 a pair with the dark tiles, 5 two different seasons, 6 two different flowers, 7 the shuffle,
//   8 a pair with a bonus tile, 9 a special pair, 10 the multiplier.
// After the tenth the tutorial ends for good and the player's flag is cleared and saved. A message
// whose kind of tile is no longer on the board is passed over, so the tutorial never waits forever.
// Owned by the game manager; the level-start and play screens call its hooks.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "game/screens/fade_slide.h"

namespace KOR {
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class MAHJONG_CHIP;
class MAHJONG_LAYOUT;

class MAHJONG_TUTORIAL {
public:
    static constexpr int MESSAGES = 10;
    static constexpr float PARKED_BELOW = 300.0f;  // the band waits this far below the window
    static constexpr float SHOWN_AT = 0.95f;       // of the window's height: the band's centre when shown
    static constexpr int BAND_LINES = 3;           // regular-font lines the band is high
    static constexpr float SLOT_ARROW_INSET = 60.0f, SLOT_ARROW_RISE = 90.0f;
    static constexpr float TASKS_ARROW_LEFT = 180.0f;  // left of the level-start panel's centre
    enum KIND { ANY, SEASON, FLOWER, BONUS, SPECIAL };

    explicit MAHJONG_TUTORIAL(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_TUTORIAL();
    MAHJONG_TUTORIAL(const MAHJONG_TUTORIAL&) = delete;
    MAHJONG_TUTORIAL& operator=(const MAHJONG_TUTORIAL&) = delete;

    // A level was dealt under the level-start panel: level 1 of pack 1 with the player's flag on
    // starts the tutorial from its beginning (the shuffle empty and inert); any other level ends it.
    void fForLevel(int pack, int level);
    // The next message, when the band is out of sight and still.
    void fNextMessage();
    // Every frame on the level-start and play screens while nothing lies over them: the band's
    // slide, the frame's pulse and the messages that follow by themselves.
    void fStep();
    // Seconds until the tutorial changes by itself: at once while its band slides or a message
    // follows by itself; else the pulse's next step.
    float fQuietFor() const;
    // What the board reported this frame: a taken pair, the skill or the shuffle used, the win.
    void fBoardResult(int result);
    // The level-start panel rests: the first message comes. True while the band moves, which holds
    // the panel's start button, Enter and Escape.
    bool fHoldsLevelStart();
    // The band slides away when it is shown and still (the level is started).
    void fHideBand();
    // While the skill or the shuffle is being taught, a board without moves tells nothing.
    bool fQuietNoMoves() const { return active && (message == 3 || message == 7); }
    // The band, between the board and the game panel.
    void fDrawBand();
    // Over the screen: the frames, the arrows and the message.
    void fDraw();

    bool fBandShown() const { return bandY <= fWindowH(); }

    MAHJONG_GAME_MANAGER& manager;
    bool active = false;
    int message = 0;   // 0 before the first
    bool due = false;  // the next message waits for the taken tiles to fly off
    float bandY = 0.0f;
    struct BAND_SLIDE {
        bool running = false;
        float duration = 0.0f, elapsed = 0.0f, start = 0.0f, target = 0.0f;
    } slide;
    MAHJONG_FADE flicker;                      // the frame's pulse
    std::vector<KOR::KC_VEC2> arrows, frames;  // in the window's pixels
    float frameZoom = 1.0f;                    // the frames' scale: the board's zoom when they were marked
    std::unique_ptr<KOR::KC_SPRITE> band, arrow, frame;

private:
    static float fWindowH();
    void fSlideBand(float target);
    void fEnd();
    // The last free tile of the kind, from the end of the list, and its partner; false when none.
    bool fFindPair(KIND kind, MAHJONG_CHIP*& first, MAHJONG_CHIP*& second, bool onlyLastTile) const;
    void fMarkPair(MAHJONG_CHIP* first, MAHJONG_CHIP* second);
    void fBlockAllTiles();
    bool fOnBoard(KIND kind) const;
    bool fTilesFlying() const;
    float fArrowAngle(const KOR::KC_VEC2& point) const;
    MAHJONG_LAYOUT* fBoard() const;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};

#pragma once
// The twenty-eight trophies' award rules and their places on the three-page shelf. The rules look only
// at the player's totals and at what the event tells them (the multiplier after a pair, the stars of
// a finished level); a trophy already in the player's list is never awarded again, and one call
// awards at most one trophy, the first rule in the event's order that holds.
#include <vector>

#include "game/play/player_profile.h"

namespace pugi {
class xml_document;
}

// The events the rules listen to: the board's results and the menu panel's award counter step.
enum MAHJONG_TROPHY_EVENT : int {
    TROPHY_EVENT_XP_STEP = 47,        // the award counter raised the shown XP by one step
    TROPHY_EVENT_DAILY_WON = 48,      // the day's scored daily deal was won
    TROPHY_EVENT_PAIR = 100501,       // a pair was taken
    TROPHY_EVENT_BONUS = 100502,      // a bonus was used
    TROPHY_EVENT_LEVEL_WON = 100503,  // the level was finished
};

struct MAHJONG_TROPHY_FACTS {
    int multiplier = 1;         // the board's current score multiplier
    int levelStars = 0;         // the stars of the level just finished
    int dailyStreak = 0;        // days the daily deal was won in a row, today's included
    std::vector<float> rankXp;  // the "xp" of each rank, in the table's ascending order
};

inline constexpr int TROPHY_COUNT = 28;
inline constexpr int SHELF_SLOTS = 14;
inline constexpr int SHELF_PAGES = 3;               // six slots a page
inline constexpr float SHELF_PAGE_WIDTH = 1425.0f;  // each page lies this far right of the one before

// The trophy the event earns now, or 0.
int fTrophyToAward(const MAHJONG_PLAYER& player, int event, const MAHJONG_TROPHY_FACTS& facts);
// True when the player's list holds the trophy.
bool fHasTrophy(const MAHJONG_PLAYER& player, int id);
// Levels of the whole career with three stars.
int fThreeStarLevels(const MAHJONG_PLAYER& player);
// The "xp" of every rank element under the document's ranks element, in document order.
std::vector<float> fReadRankXp(const pugi::xml_document* document);

// What each of the fourteen shelf slots shows: the best earned trophy of its group, or the negative
// id of its first trophy (the concealed form) when none is earned.
std::vector<int> fShelfIds(const MAHJONG_PLAYER& player);
// Bottom-centre of a trophy on the shelf of a window w x h (page 1 at the window, the later pages to
// its right); every member of a group shares its slot's place. An id outside 1..28 other than 0
// lies at (-1000, -1000); 0 at the origin.
void fTrophyPlace(int id, int w, int h, float& x, float& y);

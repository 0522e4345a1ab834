#pragma once
// The ids of the bonuses and abilities, as player.xml, the store catalogue and the slots name them.

enum MAHJONG_BONUS_ID : int {
    BONUS_TAKE_ALL = 1,       // "allclickable": takes every free pair
    BONUS_SHUFFLE = 2,        // "tosschips": deals the tiles left anew
    BONUS_DELETE_ANY = 3,     // "deleteany": takes a chosen free tile with a partner
    BONUS_SHOW_SPECIALS = 4,  // "showspec": shows where the specials lie
};

enum MAHJONG_ABILITY_ID : int {
    ABILITY_START_MULTIPLIER = 1,  // "startmult"
    ABILITY_XP_MULTIPLIER = 2,     // "xpmult"
    ABILITY_FADE_UNABLE = 3,       // "fadeunable": darkens the tiles that cannot be taken
    ABILITY_TIP = 4,               // "tip": shows a pair after a while of idleness
};

constexpr int MAHJONG_BONUS_COUNT = 4;
constexpr int MAHJONG_ABILITY_COUNT = 4;

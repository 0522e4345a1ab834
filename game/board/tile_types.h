#pragma once
// The 42 tile types, their suits and the pair rule. A type is an int 0..41; -1 means not yet
// assigned (a freshly built chip) and 42 is the editor's palette entry for a tile without a fixed
// type.

// Suits in the order of the type ranges; the level file and the editor use their names.
enum MAHJONG_SUIT {
    SUIT_DIGITS = 0,  // 0..8
    SUIT_DOTS,        // 9..17
    SUIT_BAMBOO,      // 18..26
    SUIT_DRAGONS,     // 27..29
    SUIT_WINDS,       // 30..33
    SUIT_FLOWERS,     // 34..37
    SUIT_SEASONS,     // 38..41
    SUIT_COUNT
};

inline constexpr int TILE_TYPES = 42;
inline constexpr int TILE_UNASSIGNED = -1;
inline constexpr int TILE_FIRST_FLOWER = 34;
inline constexpr int TILE_FIRST_SEASON = 38;

// The suit of a type 0..41, or -1 for anything else.
int fSuitOfType(int type);
// The level-file name of a suit ("digits", ...), or "" for an index outside the table.
const char* fSuitName(int suit);

inline bool fIsFlower(int type) { return type >= TILE_FIRST_FLOWER && type < TILE_FIRST_SEASON; }
inline bool fIsSeason(int type) { return type >= TILE_FIRST_SEASON && type < TILE_TYPES; }

// Two types pair when they are equal, both flowers or both seasons.
bool typesMatch(int a, int b);

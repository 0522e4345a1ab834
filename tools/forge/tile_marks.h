#pragma once
// What tells the faces of the marked set apart without colour: every group of tiles has a frame of
// its own shape (flowers share one, seasons another, since any two of a group pair), and every type
// a label of its own: the big text in the middle and the small one in the top-left corner. The
// painter draws from this table alone, and the forge's tests read it to prove that no two types
// share both shape and label. Colour only repeats what shape and label already say.
#include <string_view>

namespace FORGE {

enum class MARK_SHAPE {
    SEAL,     // characters: a square-cornered double frame, like a seal
    RING,     // dots: a ring round the rank, and coins under it
    STALKS,   // bamboo: a bamboo stalk down each side
    DIAMOND,  // dragons: a diamond round the character
    COMPASS,  // winds: the four cardinal points, the wind's own one large
    LOBES,    // flowers: a scalloped frame
    SCROLL,   // seasons: the rods of a hanging scroll at top and bottom
};

struct TILE_MARK {
    MARK_SHAPE shape;
    std::string_view corner;  // the suit's letter, or the dragon's; empty for the winds
    std::string_view middle;  // the rank, the dragon's character or the wind's letter
};

inline constexpr std::string_view MARK_RANKS[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The mark of tile type 0..41.
constexpr TILE_MARK fTileMark(int type) {
    constexpr std::string_view DRAGON_LETTERS[3] = {"R", "G", "W"};
    constexpr std::string_view DRAGONS[3] = {"中", "發", "白"};
    constexpr std::string_view WINDS[4] = {"E", "S", "W", "N"};
    if (type < 9) return {MARK_SHAPE::SEAL, "C", MARK_RANKS[type]};
    if (type < 18) return {MARK_SHAPE::RING, "D", MARK_RANKS[type - 9]};
    if (type < 27) return {MARK_SHAPE::STALKS, "B", MARK_RANKS[type - 18]};
    if (type < 30) return {MARK_SHAPE::DIAMOND, DRAGON_LETTERS[type - 27], DRAGONS[type - 27]};
    if (type < 34) return {MARK_SHAPE::COMPASS, "", WINDS[type - 30]};
    if (type < 38) return {MARK_SHAPE::LOBES, "F", MARK_RANKS[type - 34]};
    return {MARK_SHAPE::SCROLL, "S", MARK_RANKS[type - 38]};
}

}  // namespace FORGE

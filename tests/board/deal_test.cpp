// Deals: special tiles, pair types and the pool, solvability replayed on a fresh copy of the board,
// the specified fall-backs and the shuffle's deal (the game's start and shuffles while tiles fly
// are play's: tests/play/start_and_shuffle_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "engine/core/log.h"
#include "tests/board/board_layouts.h"

using board_test::fChipAt;

namespace {

// The fixture lays tiles on a fresh layout for each test, runs the deal on them and checks what it
// leaves behind: the faces, dealOrder, movesForGold, dealReport and the log. dealOrder holds the
// dealt pairs back to back, entries 0 and 1 being the first pair to play, and fReplay plays them
// on a copy to prove the board can be cleared. All tests share one route to chance, the global
// gRandom, which SetUp points at the fixture's own generator. A test that needs a certain sequence
// reseeds that generator right before the call that draws.
class Deals : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        random.fSetSeed(1);
        KOR::gRandom = &random;
        layout = std::make_unique<MAHJONG_LAYOUT>();
    }
    // Positions count half tiles: neighbours 2 apart touch, so the middle of three is blocked,
    // while 4 apart leaves a tile's gap and both sides open. The layout holds the chip; the
    // pointer is only for setting fields and comparing.
    MAHJONG_CHIP* fTile(float posx, float posy, int level, bool special = false) {
        MAHJONG_CHIP* chip = layout->fAddChip(posx, posy, level, false, special);
        return chip;
    }
    // Plays the deal order on a fresh copy of the board: every pair must be legal at its turn, and
    // the copy must end empty. Returns the number of pairs played until the last special tile went.
    int fReplay(const MAHJONG_LAYOUT& dealt) {
        MAHJONG_LAYOUT copy;
        // dealOrder names chips of the dealt board, so each is translated to its copy before it is
        // played.
        std::map<const MAHJONG_CHIP*, MAHJONG_CHIP*> twin;
        for (const MAHJONG_CHIP* chip : dealt.chips) {
            auto* c = new MAHJONG_CHIP(nullptr, chip->pos, chip->level, chip->isbonus, chip->isspecial);
            c->type = chip->type;
            copy.chips.push_back(c);
            twin[chip] = c;
        }
        // The two checks work together: equal sizes alone would let one chip stand in twice for
        // another left out. Fixed and flying chips are in chips but not in dealOrder, so a board
        // with such chips cannot be replayed here.
        EXPECT_EQ(dealt.dealOrder.size(), dealt.chips.size()) << "every dealt chip is in the deal order once";
        EXPECT_EQ(std::set<MAHJONG_CHIP*>(dealt.dealOrder.begin(), dealt.dealOrder.end()).size(),
                  dealt.dealOrder.size());
        // Played tiles leave this list, not copy.chips; fIsChipFree is given the list, so each
        // removal can uncover or unblock the tiles that remain.
        std::vector<MAHJONG_CHIP*> remaining = copy.chips;
        int specialsLeft =
            static_cast<int>(std::count_if(remaining.begin(), remaining.end(), [](auto* c) { return c->isspecial; }));
        int pairsForSpecials = 0;
        for (size_t k = 0; k + 1 < dealt.dealOrder.size(); k += 2) {
            MAHJONG_CHIP* a = twin[dealt.dealOrder[k]];
            MAHJONG_CHIP* b = twin[dealt.dealOrder[k + 1]];
            // Both tiles are tested before either is taken off, so a pair whose second tile is
            // freed only by removing the first does not pass.
            EXPECT_TRUE(copy.fIsChipFree(a, remaining)) << "pair " << k / 2;
            EXPECT_TRUE(copy.fIsChipFree(b, remaining)) << "pair " << k / 2;
            EXPECT_TRUE(MAHJONG_LAYOUT::fIsLegalPair(a, b)) << "pair " << k / 2 << ": " << a->type << " " << b->type;
            // HasFailure also sees failures from before this pair, such as a duplicate in
            // dealOrder. Leaving here keeps the erase calls below from looking for a tile that is
            // already gone. -1 matches no real count of moves.
            if (::testing::Test::HasFailure()) return -1;
            // A pair may hold two specials, so both flags are subtracted.
            specialsLeft -= a->isspecial + b->isspecial;
            // k steps by two: if the last special goes in the pair at k = 4, that is the third
            // pair, and 4 / 2 + 1 = 3. The test for zero keeps the first such pair when later ones
            // are played.
            if (specialsLeft == 0 && pairsForSpecials == 0) pairsForSpecials = static_cast<int>(k / 2 + 1);
            remaining.erase(std::find(remaining.begin(), remaining.end(), a));
            remaining.erase(std::find(remaining.begin(), remaining.end(), b));
        }
        EXPECT_TRUE(remaining.empty());
        return pairsForSpecials;
    }
    KOR::KC_RANDOM random{1};
    std::unique_ptr<MAHJONG_LAYOUT> layout;
};

// Five candidates and one plain tile, which is chips[5] because nothing sorts the list here.
TEST_F(Deals, ScatterSpecialsKeepsTheAskedCount) {
    for (int i = 0; i < 5; ++i) fTile(static_cast<float>(4 * i), 0, 0, true);
    fTile(40, 0, 0);
    layout->specsTotal = 2;
    std::set<MAHJONG_CHIP*> everChosen;
    for (int seed = 0; seed < 60; ++seed) {
        random.fSetSeed(static_cast<uint32_t>(seed));
        // Scattering clears the marks it does not choose, so all five candidates are marked again
        // for the next seed.
        for (int i = 0; i < 5; ++i) layout->chips[i]->isspecial = true;
        ASSERT_TRUE(layout->fScatterSpecials());
        int count = 0;
        for (MAHJONG_CHIP* chip : layout->chips)
            if (chip->isspecial) {
                ++count;
                everChosen.insert(chip);
            }
        EXPECT_EQ(count, 2);
        EXPECT_FALSE(layout->chips[5]->isspecial);
    }
    EXPECT_EQ(everChosen.size(), 5u) << "every candidate can be drawn";

    // A total of 0 leaves the marks as they are: the two from the last round stay.
    layout->specsTotal = 0;
    EXPECT_TRUE(layout->fScatterSpecials());
    EXPECT_EQ(std::count_if(layout->chips.begin(), layout->chips.end(), [](auto* c) { return c->isspecial; }), 2);

    // Three are asked for and only two candidates remain: the call reports failure and leaves both
    // marks in place.
    layout->specsTotal = 3;
    KOR::KC_LOG_CAPTURE cap;
    EXPECT_FALSE(layout->fScatterSpecials());
    EXPECT_TRUE(cap.fHasLine("amount of special tiles exceeds amount of possible positions "));
    EXPECT_EQ(std::count_if(layout->chips.begin(), layout->chips.end(), [](auto* c) { return c->isspecial; }), 2);
}

TEST_F(Deals, PoolLimitsTypesAndResetsWhenUsedUp) {
    // With only the dragons allowed, the draw has three types, 27 to 29. The pool counts pairs and
    // takes two of each, so six pairs fill it exactly.
    std::fill(std::begin(layout->suits), std::end(layout->suits), false);
    layout->suits[SUIT_DRAGONS] = true;
    MAHJONG_CHIP a(nullptr, {}, 0, false, false), b(nullptr, {}, 0, false, false);
    for (int i = 0; i < 6; ++i) {
        layout->fAssignPairType(&a, &b);
        EXPECT_TRUE(a.type >= 27 && a.type <= 29 && a.type == b.type);
    }
    EXPECT_EQ(layout->typePool[27], 2);
    EXPECT_EQ(layout->typePool[28], 2);
    EXPECT_EQ(layout->typePool[29], 2);
    KOR::KC_LOG_CAPTURE cap;
    // The seventh pair finds no type with room. The pool is cleared first and the pair counted
    // afterwards, which is why the three counts add up to 1 and not to 7 or 0.
    layout->fAssignPairType(&a, &b);
    EXPECT_TRUE(cap.text.find("\nOUT OF TILES TYPE 2") != std::string::npos);
    EXPECT_EQ(cap.fCountLine("memset!!!!!!!!"), 1);
    EXPECT_FALSE(cap.text.find("FOUND TYPE") != std::string::npos);
    EXPECT_TRUE(a.type >= 27 && a.type <= 29);
    EXPECT_EQ(layout->typePool[27] + layout->typePool[28] + layout->typePool[29], 1);
    EXPECT_TRUE(cap.fHasLine("done assign "));

    // A drawn type that is full is replaced by the lowest allowed type with room.
    layout->suits[SUIT_WINDS] = true;
    // Types 27 to 33 are allowed and only 31 has room, so each seed must end on 31. The
    // replacement line appears when another type was drawn first; an even draw would do that for
    // about 17 of the 20 seeds, well over the 10 asked for.
    int replaced = 0;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        random.fSetSeed(seed);
        // Types outside the allowed suits are left at zero, so they have room too; a search that
        // ignored the suits would stop at one of them before reaching 31.
        std::memset(layout->typePool, 0, sizeof layout->typePool);
        for (int t = 27; t <= 33; ++t) layout->typePool[t] = 2;
        layout->typePool[31] = 1;
        KOR::KC_LOG_CAPTURE found;
        layout->fAssignPairType(&a, &b);
        EXPECT_EQ(a.type, 31);
        EXPECT_EQ(layout->typePool[31], 2);
        if (found.fHasLine("FOUND TYPE 31")) ++replaced;
    }
    EXPECT_GT(replaced, 10);
}

TEST_F(Deals, FlowerAndSeasonPairsShowTwoDifferentFaces) {
    MAHJONG_CHIP a(nullptr, {}, 0, false, false), b(nullptr, {}, 0, false, false);
    int flowers = 0, seasons = 0;
    // 400 pairs are more than the 84 the pool holds, so the checks run across several resets as
    // well.
    for (int i = 0; i < 400; ++i) {
        layout->fAssignPairType(&a, &b);
        ASSERT_TRUE(typesMatch(a.type, b.type));
        if (fIsFlower(b.type)) {
            ++flowers;
            EXPECT_TRUE(fIsFlower(a.type) && a.type != b.type);
        } else if (fIsSeason(b.type)) {
            ++seasons;
            EXPECT_TRUE(fIsSeason(a.type) && a.type != b.type);
        } else {
            EXPECT_EQ(a.type, b.type);
        }
        int total = 0;
        for (int count : layout->typePool) {
            EXPECT_LE(count, 2);
            total += count;
        }
        // A reset is followed at once by the count of the pair that caused it, so the pool is not
        // empty after a call.
        EXPECT_GT(total, 0);
    }
    EXPECT_GT(flowers, 0);
    EXPECT_GT(seasons, 0);
}

TEST_F(Deals, PyramidDealsAreSolvableForManySeeds) {
    KOR::KC_LOG_NULL quiet;
    KOR::KC_LOG_SINK* previous = KOR::fSetLogSink(&quiet);
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // A new layout for each seed starts with its own pool and deal report, so nothing carries
        // over from the seed before.
        layout = std::make_unique<MAHJONG_LAYOUT>();
        board_test::fBuildPyramid144(*layout);
        // Special candidates deep in the pile and on the rim.
        const float candidates[][3] = {{8, 4, 0}, {10, 6, 0}, {6, 5, 1}, {8, 6, 2}, {0, 0, 0}, {18, 10, 0}, {8, 5, 3}};
        for (const auto& c : candidates) fChipAt(*layout, c[0], c[1], static_cast<int>(c[2]))->isspecial = true;
        // The total runs from 1 to 5 (seed 4 gives 5, seed 5 gives 1 again), below the seven
        // candidates, so scattering has a choice to make. It must not be 0, which would keep all
        // seven marks.
        layout->specsTotal = 1 + static_cast<int>(seed % 5);
        random.fSetSeed(seed);
        layout->fAlternBuildPath(false);
        ASSERT_EQ(layout->chips.size(), 144u);
        const int specials = static_cast<int>(
            std::count_if(layout->chips.begin(), layout->chips.end(), [](auto* c) { return c->isspecial; }));
        EXPECT_EQ(specials, layout->specsTotal);
        for (const MAHJONG_CHIP* chip : layout->chips) EXPECT_TRUE(chip->type >= 0 && chip->type < TILE_TYPES);
        const int pairsForSpecials = fReplay(*layout);
        // The deal's own count of moves is held against the one found independently by playing the
        // board.
        EXPECT_EQ(layout->movesForGold, pairsForSpecials);
        EXPECT_FALSE(layout->dealReport.fFellBack());
        // Leaving the loop, not the test, lets the line after it put the previous log sink back
        // before quiet goes out of scope.
        if (HasFailure()) break;
    }
    KOR::fSetLogSink(previous);
}

TEST_F(Deals, TheDealDependsOnlyOnTheBoardTheLevelAndTheSeed) {
    KOR::KC_LOG_CAPTURE cap;
    // Faces are listed in the order of chips, so two boards compare equal only if their tiles are
    // sorted alike, as the pyramid builder does.
    auto faces = [](const MAHJONG_LAYOUT& board) {
        std::vector<int> types;
        for (const MAHJONG_CHIP* chip : board.chips) types.push_back(chip->type);
        return types;
    };
    board_test::fBuildPyramid144(*layout);
    random.fSetSeed(11);
    layout->fAlternBuildPath(false);
    const std::vector<int> first = faces(*layout);
    // From an empty pool a 144-tile deal uses 72 of the 84 pairs: no face shows more than four times.
    int shown[TILE_TYPES] = {};
    for (int type : first) ++shown[type];
    // Two pairs of a type make four tiles. Flowers and seasons are left out because their pairs
    // show two different faces, so the pair limit does not translate into a limit per face.
    for (int t = 0; t < TILE_FIRST_FLOWER; ++t) EXPECT_LE(shown[t], 4) << t;
    int total = 0;
    for (int count : layout->typePool) total += count;
    EXPECT_EQ(total, 72);

    // Other levels dealt and shuffled in between change nothing: the same level and seed give the
    // same faces.
    auto other = std::make_unique<MAHJONG_LAYOUT>();
    board_test::fBuildPyramid144(*other, 1, 1);
    random.fSetSeed(5);
    other->fAlternBuildPath(false);
    other->fAlternBuildPath(true);
    auto again = std::make_unique<MAHJONG_LAYOUT>();
    board_test::fBuildPyramid144(*again);
    random.fSetSeed(11);
    // Only the log from here on is searched, as the deals and the shuffle above may have written a
    // reset line of their own.
    const size_t before = cap.text.size();
    again->fAlternBuildPath(false);
    EXPECT_EQ(faces(*again), first);
    EXPECT_EQ(cap.text.find("\nmemset!!!!!!!!", before), std::string::npos) << "a fresh deal starts from an empty pool";
}

TEST_F(Deals, CoveredSpecialIsDugOut) {
    // A stack of three with the special at the bottom, and a row of free tiles beside it.
    MAHJONG_CHIP* special = fTile(0, 0, 0, true);
    fTile(0, 0, 1);
    fTile(0, 0, 2);
    for (int i = 0; i < 5; ++i) fTile(static_cast<float>(10 + 4 * i), 0, 0);
    layout->fSortChips(1, true);
    KOR::KC_LOG_CAPTURE cap;
    layout->fAlternBuildPath(false);
    // Two moves dig out the tiles above and a third takes the special: 2 + 1 = 3.
    EXPECT_EQ(layout->movesForGold, 3);
    EXPECT_TRUE(cap.fHasLine(" TOTAL = 3 MOVES !"));
    EXPECT_EQ(cap.fCountLine("remove closest"), 2);
    // The count in this line starts at 0, so 1 is the second and last pass, one for each covering
    // tile.
    EXPECT_TRUE(cap.fHasLine(" while specchip->bFreee!=true 1"));
    EXPECT_FALSE(cap.fHasLine(" while specchip->bFreee!=true 2"));
    // The top of the stack went first, then the middle, then the special itself.
    ASSERT_GE(layout->dealOrder.size(), 6u);
    // The tile being dug out is the second of its pair, hence the odd entries 1, 3 and 5; the even
    // ones hold its partners.
    EXPECT_EQ(layout->dealOrder[1]->level, 2);
    EXPECT_EQ(layout->dealOrder[3]->level, 1);
    EXPECT_EQ(layout->dealOrder[5], special);
    EXPECT_EQ(fReplay(*layout), 3);
    EXPECT_TRUE(cap.fHasLine("altern build path end ////////////// "));
    EXPECT_FALSE(layout->dealReport.fFellBack());
}

TEST_F(Deals, TwoSpecialsAddTheirMoves) {
    // Both specials covered: digging out the first frees both, the second needs no digging.
    fTile(0, 0, 0, true);
    fTile(0, 0, 1);
    fTile(20, 0, 0, true);
    fTile(20, 0, 1);
    for (int i = 0; i < 6; ++i) fTile(static_cast<float>(30 + 4 * i), 0, 0);
    layout->fSortChips(1, true);
    KOR::KC_LOG_CAPTURE cap;
    layout->fAlternBuildPath(false);
    // The first pair takes both covers, and each special then leaves in a pair of its own. Two
    // specials paired together would have made it 2.
    EXPECT_EQ(layout->movesForGold, 3);  // (1 dug + 1) + (0 + 1)
    EXPECT_TRUE(cap.fHasLine(" TOTAL = 3 MOVES !"));
    EXPECT_EQ(fReplay(*layout), 3);
}

TEST_F(Deals, NoSpecialsMeansNoMovesForGold) {
    for (int i = 0; i < 6; ++i) fTile(static_cast<float>(2 * i), 0, 0);
    // A stale value, to show that the deal writes 0 and does not merely leave the field alone.
    layout->movesForGold = 9;
    KOR::KC_LOG_CAPTURE cap;
    layout->fAlternBuildPath(false);
    EXPECT_EQ(layout->movesForGold, 0);
    EXPECT_TRUE(cap.fHasLine("do while specchip 0"));
    EXPECT_FALSE(cap.fHasLine("do while specchip 1"));
    EXPECT_TRUE(cap.fHasLine("assign what left 6"));
    EXPECT_EQ(layout->chips.size(), 6u);
    // Called for its checks alone: a touching row can only be cleared from its ends inwards.
    fReplay(*layout);
}

TEST_F(Deals, StackOfTwoIsForcedFree) {
    fTile(0, 0, 0);
    fTile(0, 0, 1);
    KOR::KC_LOG_CAPTURE cap;
    // Only the upper tile is free, so no legal pair exists. The deal gives the two matching faces
    // all the same and reports it; such a board cannot be cleared, so it is not replayed.
    layout->fAlternBuildPath(false);
    EXPECT_EQ(cap.fCountLine("unresolved tiles left!"), 1);
    EXPECT_EQ(layout->dealReport.unresolved, 1);
    EXPECT_TRUE(layout->dealReport.fFellBack());
    EXPECT_TRUE(cap.fHasLine(" do while tiles.empty() != true 1"));
    ASSERT_EQ(layout->chips.size(), 2u);
    EXPECT_TRUE(typesMatch(layout->chips[0]->type, layout->chips[1]->type));
}

TEST_F(Deals, OddTileIsDropped) {
    for (int i = 0; i < 3; ++i) fTile(static_cast<float>(2 * i), 0, 0);
    layout->fAlternBuildPath(false);
    // The dropped tile leaves chips as well as the deal order, so both sizes are 2 and the replay
    // still holds.
    EXPECT_EQ(layout->chips.size(), 2u) << "the middle tile of three in a row has no partner";
    EXPECT_EQ(layout->dealOrder.size(), 2u);
    EXPECT_EQ(layout->dealReport.dropped, 1);
    EXPECT_TRUE(layout->dealReport.fFellBack());
    fReplay(*layout);
}

TEST_F(Deals, UnfreeableSpecialIsPairedWhileCovered) {
    MAHJONG_CHIP* special = fTile(0, 0, 0, true);
    fTile(0, 0, 1);
    KOR::KC_LOG_CAPTURE cap;
    layout->fAlternBuildPath(false);
    // The special and its only cover have no third tile to pair with, so digging makes no progress
    // and gives up after the pass numbered 2500. Counting from 0 that is 2501 passes, each of
    // which logs one failed search.
    EXPECT_TRUE(cap.fHasLine(" while specchip->bFreee!=true 2500"));
    EXPECT_FALSE(cap.fHasLine(" while specchip->bFreee!=true 2501"));
    EXPECT_TRUE(cap.fHasLine(" no moves left but there's still 2 tiles left"));
    EXPECT_EQ(cap.fCountLine("NO PAIR FOR CLOSEST LEFT"), 2501);
    // The special is then paired with the tile lying on it, in a single move. That pair is not
    // playable, so there is no replay here either.
    EXPECT_EQ(layout->movesForGold, 1);
    ASSERT_EQ(layout->chips.size(), 2u);
    EXPECT_EQ(layout->dealOrder[1], special);
    EXPECT_EQ(layout->dealReport.pairedCovered, 1);
    EXPECT_EQ(layout->dealReport.stuckDigging, cap.fCountLine(" no moves left but there's still 2 tiles left"));
    EXPECT_GT(layout->dealReport.stuckDigging, 0);
}

TEST_F(Deals, FailedScatterLeavesTheBoard) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, true);
    MAHJONG_CHIP* b = fTile(4, 0, 0);
    a->type = 3;
    b->type = 9;
    // One candidate against a total of 2 makes scattering fail. The faces 3 and 9 do not match, so
    // a pair dealt anyway would change at least one of them, and 7 would show a rewritten move
    // count.
    layout->specsTotal = 2;
    layout->movesForGold = 7;
    KOR::KC_LOG_CAPTURE cap;
    layout->fAlternBuildPath(false);
    EXPECT_TRUE(cap.fHasLine(" fScatterSpecials()==false "));
    EXPECT_EQ(a->type, 3);
    EXPECT_EQ(b->type, 9);
    EXPECT_EQ(layout->movesForGold, 7);
    EXPECT_FALSE(cap.fHasLine("altern build path end ////////////// "));
}

TEST_F(Deals, FixedAndFlyingChipsKeepTheirFaces) {
    for (int i = 0; i < 6; ++i) fTile(static_cast<float>(2 * i), 0, 0);
    MAHJONG_CHIP* fixedFlower = fTile(0, 4, 0);
    fixedFlower->fixed = true;
    fixedFlower->type = 35;
    MAHJONG_CHIP* fixedDot = fTile(2, 4, 0);
    fixedDot->fixed = true;
    fixedDot->type = 12;
    MAHJONG_CHIP* flying = fTile(6, 4, 0);
    flying->bRemoved = true;
    flying->type = 20;
    // Only the row of six is dealt. The other three stay in chips, which makes nine, but get no
    // place in the deal order.
    layout->fAlternBuildPath(true);
    EXPECT_EQ(layout->chips.size(), 9u);
    // Checked as a flower, not as 35: a different flower face would pass too, while the dot must
    // keep its exact type.
    EXPECT_TRUE(fIsFlower(fixedFlower->type));
    EXPECT_EQ(fixedDot->type, 12);
    EXPECT_EQ(flying->type, 20);
    for (MAHJONG_CHIP* chip : {fixedFlower, fixedDot, flying})
        EXPECT_EQ(std::count(layout->dealOrder.begin(), layout->dealOrder.end(), chip), 0);
}

TEST_F(Deals, ErasedChipLeavesNoReference) {
    for (int i = 0; i < 4; ++i) fTile(static_cast<float>(4 * i), 0, 0);
    layout->fAlternBuildPath(false);
    MAHJONG_CHIP* gone = layout->dealOrder[1];
    // The same chip is put in three of the layout's pointers, so one erase has to clear them all
    // along with the entry in the deal order.
    layout->selected = layout->hovered = layout->hintSecond = gone;
    layout->fEraseChip(gone);
    EXPECT_EQ(layout->chips.size(), 3u);
    EXPECT_EQ(std::count(layout->dealOrder.begin(), layout->dealOrder.end(), gone), 0);
    EXPECT_EQ(layout->selected, nullptr);
    EXPECT_EQ(layout->hovered, nullptr);
    EXPECT_EQ(layout->hintSecond, nullptr);
    layout->fEraseChip(gone);  // no longer in the list: nothing happens
    EXPECT_EQ(layout->chips.size(), 3u);
}

// A shuffle never takes a tile off the board: on an odd board the tile left over keeps its face
// and its place, and the rules of play decide what becomes of it.
TEST_F(Deals, ShuffleOfAnOddBoardKeepsEveryTile) {
    // Three different faces, so no two match before the shuffle and a match afterwards can only
    // come from the deal.
    for (int i = 0; i < 3; ++i) fTile(static_cast<float>(4 * i), 0, 0)->type = 5 + i;
    const std::vector<MAHJONG_CHIP*> before = layout->chips;
    layout->hideLevelTime = 0.0f;
    layout->fStartShuffle();
    KOR::KC_LOG_CAPTURE cap;
    // fTossChips is called until it reports the end. The shuffle's deal happens during these
    // calls, so the log capture has to be open before the first one.
    while (!layout->fTossChips()) {}
    EXPECT_TRUE(cap.fHasLine("chips before SHUFFLE: 3 CHIPS AFTER: 3"));
    EXPECT_FALSE(cap.fHasLine("WARNING :  there was 3 chips but now there's 2"));
    // Compared as sets, since the tiles must be the same ones but may change their order in the
    // list.
    EXPECT_EQ(std::set<MAHJONG_CHIP*>(layout->chips.begin(), layout->chips.end()),
              std::set<MAHJONG_CHIP*>(before.begin(), before.end()));
    EXPECT_EQ(layout->dealReport.dropped, 0);
    EXPECT_EQ(layout->dealOrder.size(), 2u) << "one pair dealt";
    int pairs = 0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) pairs += typesMatch(layout->chips[i]->type, layout->chips[j]->type);
    // The tile left over keeps its face, which may happen to equal the dealt pair's. Then all
    // three combinations match, so the count is 1 or 3.
    EXPECT_GE(pairs, 1);
}

}  // namespace

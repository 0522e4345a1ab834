// Special tiles, the faces of dealt pairs, and the shuffle with the board's slide out and fall-in.
#include <algorithm>
#include <cstring>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/layout.h"

namespace {
// Callers pass a container's size or the end of a type range as hi, so hi itself must not come
// back.
int fRandom(int lo, int hi) { return KOR::gRandom->fRange(lo, hi); }
}  // namespace

bool MAHJONG_LAYOUT::fSuitAllowed(int type) const {
    const int suit = fSuitOfType(type);
    if (suit < 0) return false;
    // A level that allows no suit could never be dealt: it is dealt from every suit instead.
    if (std::none_of(std::begin(suits), std::end(suits), [](bool allowed) { return allowed; })) return true;
    return suits[suit];
}

// Thins the marked tiles to specsTotal by drawing that many out of the candidate list. With ten
// marked and a total of 3, three drawn tiles keep their mark and seven lose it. A total of 0 keeps
// every mark, and a total above the number marked fails before any mark changes.
bool MAHJONG_LAYOUT::fScatterSpecials() {
    std::vector<MAHJONG_CHIP*> candidates;
    for (MAHJONG_CHIP* chip : chips)
        if (chip->isspecial) candidates.push_back(chip);
    if (candidates.empty()) return true;
    const int count = specsTotal != 0 ? specsTotal : static_cast<int>(candidates.size());
    if (static_cast<int>(candidates.size()) < count) {
        KOR::fLog("amount of special tiles exceeds amount of possible positions ");
        return false;
    }
    // The drawn candidates stay special; the ones left over become ordinary tiles.
    for (int i = 0; i < count; ++i)
        candidates.erase(candidates.begin() + fRandom(0, static_cast<int>(candidates.size())));
    for (MAHJONG_CHIP* chip : candidates) chip->isspecial = false;
    return true;
}

// Gives two tiles a matching type, using typePool to count the pairs dealt of each type, at most
// two per type. The loop ends because fSuitAllowed accepts at least one suit whatever the level
// says.
void MAHJONG_LAYOUT::fAssignPairType(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
    int pairType = -1;
    while (pairType < 0) {
        const int t = fRandom(0, TILE_TYPES);
        if (!fSuitAllowed(t)) continue;
        if (typePool[t] < 2) {
            ++typePool[t];
            pairType = t;
            break;
        }
        // A drawn type that is used up gives way to the lowest allowed type with room.
        KOR::fLogf("OUT OF TILES TYPE %d", t);
        for (int u = 0; u < TILE_TYPES; ++u)
            if (fSuitAllowed(u) && typePool[u] <= 1) {
                KOR::fLogf("FOUND TYPE %d", u);
                ++typePool[u];
                pairType = u;
                break;
            }
        if (pairType < 0) {
            // With each allowed type used twice, counting starts over and the loop draws again. If
            // only dragons are allowed, their three types serve six pairs and the seventh pair
            // lands here.
            std::memset(typePool, 0, sizeof typePool);
            KOR::fLog("memset!!!!!!!!");
        }
    }
    // A flower or season pair shows two different members of its group.
    int first = pairType;
    if (fIsFlower(pairType)) do
            first = fRandom(TILE_FIRST_FLOWER, TILE_FIRST_SEASON);
        while (first == pairType);
    else if (fIsSeason(pairType))
        do first = fRandom(TILE_FIRST_SEASON, TILE_TYPES);
        while (first == pairType);
    a->type = first;
    b->type = pairType;
    a->face = b->face = faceSprite.get();
    KOR::fLog("done assign ");
}

const MAHJONG_CHIP* MAHJONG_LAYOUT::fBoardAnchor() const {
    for (const MAHJONG_CHIP* chip : chips)
        if (!chip->bRemoved) return chip;
    return nullptr;
}

// Places the anchor tile at y and moves the other remaining tiles by the same amount, which keeps
// the board's shape.
void MAHJONG_LAYOUT::fMoveBoardTo(float y) {
    const MAHJONG_CHIP* anchor = fBoardAnchor();
    if (!anchor) return;
    // Taken once before the loop, because the anchor moves in it too.
    const float shift = y - anchor->pos.y;
    for (MAHJONG_CHIP* chip : chips) {
        if (chip->bRemoved) continue;
        chip->pos.y += shift;
        chip->homePos = chip->pos;
    }
}

// The request stays set from fStartShuffle until fTossChips starts the fall-in in the same call,
// so no gap shows between the stages.
bool MAHJONG_LAYOUT::fShuffling() const { return shuffleRequested || tossOut.active || fallIn.active; }

// Fixed tiles don't count: a shuffle needs at least two others left.
bool MAHJONG_LAYOUT::fShuffleCanPair() const {
    const auto dealt = [](const MAHJONG_CHIP* chip) { return !chip->bRemoved && !chip->fixed; };
    return std::count_if(chips.begin(), chips.end(), dealt) >= 2;
}

void MAHJONG_LAYOUT::fStartShuffle() {
    selected = nullptr;
    shuffleRequested = true;
    const MAHJONG_CHIP* anchor = fBoardAnchor();
    const float startY = anchor ? anchor->pos.y : 0.0f;
    const float targetY = startY + static_cast<float>(fPictureHeight());
    tossOut = MAHJONG_BOARD_SLIDE{true, 0.0f, hideLevelTime, startY, targetY, targetY < 0.0f ? 0.9875f : 1.0f};
}

// Called repeatedly: returns false on each call that moves the slide, the landing one included.
// The next call finds the request still set, deals the tiles again above the screen and starts the
// fall-in.
bool MAHJONG_LAYOUT::fTossChips() {
    MAHJONG_BOARD_SLIDE& s = tossOut;
    if (s.active) {
        if (s.elapsed < s.duration)
            s.elapsed += KOR::gFrameDelta * s.speed;
        else
            s.active = false;
        // A slide without duration gets a share above 1 and so lands at once.
        const float share = s.duration > 0.0f ? s.elapsed / s.duration : 2.0f;
        // The slide eases out towards its end (or in at its start when it goes upwards).
        if (s.targetY > 0.0f)
            s.speed = share >= 0.8f && s.speed > 0.0f ? s.speed - 0.0002f : 1.0f;
        else
            s.speed = share <= 0.2f && s.speed < 0.0f ? s.speed + 0.0002f : 1.0f;
        float y;
        if (share > 1.0f) {
            s.elapsed = s.duration;
            s.active = false;
            y = s.targetY;
        } else {
            y = s.startY + share * (s.targetY - s.startY);
        }
        fMoveBoardTo(y);
        return false;
    }
    if (!shuffleRequested) return true;

    KOR::fLog("tosschips start ----------------");
    const int before = static_cast<int>(chips.size());
    shuffleRequested = false;
    const float h = static_cast<float>(fPictureHeight());
    // The board waits above the screen; after leaving through the bottom it has twice as far to go.
    const MAHJONG_CHIP* anchor = fBoardAnchor();
    // With a height of 600, a board that slid from 100 to 700 is lifted by 1200 to -500, and the
    // fall of 600 brings it back to 100.
    const float lift = anchor && anchor->pos.y > h ? 2.0f * h : h;
    for (MAHJONG_CHIP* chip : chips) {
        if (chip->bRemoved) continue;
        chip->pos.y -= lift;
        chip->homePos = chip->pos;
    }
    KOR::fLog("tosschips build path");
    fAlternBuildPath(true);
    dealtAgain = true;
    KOR::fLog("tosschips check lout");
    fUpdateFreeFlags();
    CalcAvailableMoves();
    // The tiles were lifted above, so the fall-in must not lift them again.
    fStartFallIn(false);
    const int after = static_cast<int>(chips.size());
    KOR::fLogf("chips before SHUFFLE: %d CHIPS AFTER: %d", before, after);
    if (before != after) KOR::fLogf("WARNING :  there was %d chips but now there's %d", before, after);
    return true;
}

void MAHJONG_LAYOUT::fStartFallIn(bool lift) {
    const float h = static_cast<float>(fPictureHeight());
    if (lift)
        for (MAHJONG_CHIP* chip : chips) {
            if (chip->bRemoved) continue;
            chip->pos.y -= chip->pos.y > h ? 2.0f * h : h;
            chip->homePos = chip->pos;
        }
    fallIn = FALL_IN();
    fallIn.active = !chips.empty();
}

// Drops the board one level at a time, lowest first, each after its own showLayersDelay. Returns
// true while there is work, including the call that lands the last level.
bool MAHJONG_LAYOUT::fUpdateFallIn() {
    FALL_IN& f = fallIn;
    if (!f.active) return false;
    if (f.delayTimer < effects.showLayersDelay) {
        f.delayTimer += KOR::gFrameDelta;
        return true;
    }
    MAHJONG_BOARD_SLIDE& s = f.slide;
    if (!s.active) {
        f.referenceIndex = -1;
        // The first remaining tile of the level stands for all of it. Its index is kept between
        // calls, so chips must not be reordered during the slide.
        for (size_t i = 0; i < chips.size() && f.referenceIndex < 0; ++i)
            if (chips[i]->level == f.level && !chips[i]->bRemoved) f.referenceIndex = static_cast<int>(i);
        if (f.referenceIndex < 0) {
            s.elapsed = s.duration = 0.0f;  // a level without tiles lands at once
        } else {
            s.startY = chips[f.referenceIndex]->pos.y;
            s.targetY = s.startY + static_cast<float>(fPictureHeight());
            // speedUp is added, so a negative value shortens the fall; level 0 takes the full time
            // regardless.
            s.duration = showLevelTime + (f.level > 0 ? speedUp : 0.0f);
            s.elapsed = 0.0f;
            s.speed = s.targetY < 0.0f ? 0.9875f : 1.0f;
        }
        s.active = true;
    }
    s.elapsed += KOR::gFrameDelta * s.speed;
    const bool landed = s.elapsed >= s.duration;
    if (f.referenceIndex >= 0) {
        if (s.targetY > 0.0f && s.duration > 0.0f && s.elapsed / s.duration >= 0.8f) s.speed -= 0.0002f;
        const float y = landed ? s.targetY : s.startY + s.elapsed / s.duration * (s.targetY - s.startY);
        // Measured from where the tile is now, while y comes from the slide's start, so rounding
        // does not build up over the frames.
        const float shift = y - chips[f.referenceIndex]->pos.y;
        for (MAHJONG_CHIP* chip : chips)
            if (chip->level == f.level && !chip->bRemoved) {
                chip->pos.y += shift;
                chip->homePos = chip->pos;
            }
    }
    if (landed) {
        s.active = false;
        f.delayTimer = 0.0f;
        // The highest level itself still falls; only going past it ends the fall-in and clears
        // speedUp for the next one.
        if (++f.level > highestLevel) {
            f.active = false;
            speedUp = 0.0f;
        }
    }
    return true;
}

/*
 * Turns a date into a career level and a deal seed, trying numbered candidates until one deals
 * without a fall-back. Each candidate is computed from the date text and its number alone, then
 * its level is loaded onto a temporary board and dealt from its seed. The chooser silences the log
 * during these trials and reports the outcome afterwards.
 */
#include "game/play/daily_deal.h"

#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/board/layout.h"
#include "game/play/career.h"
#include "game/play/player_profile.h"

namespace {

constexpr int LEVELS_PER_PACK = MAHJONG_PLAYER::LEVELS - DAILY_FIRST_LEVEL + 1;

// Each step can be undone, so different inputs give different outputs.
uint32_t fMix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

uint32_t fDailyHash(const char* text) {
    uint32_t h = 2166136261u;
    for (const char* c = text; *c; ++c) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash between platforms.
        h ^= static_cast<unsigned char>(*c);
        h *= 16777619u;
    }
    return fMix(h);
}

MAHJONG_DAILY_DEAL fDailyCandidate(const MAHJONG_DATE& date, int attempt) {
    // Every character counts: changing the prefix, the spacing or the date format changes the
    // deals of all dates.
    const std::string key = "amberfall-daily " + fDateText(date) + " " + std::to_string(attempt);
    const uint32_t h = fDailyHash(key.c_str());
    MAHJONG_DAILY_DEAL deal;
    // With 20 levels in a pack, LEVELS_PER_PACK is 15, so index 37 gives pack 37 / 15 + 1 = 3 and
    // level 37 % 15 + 6 = 13.
    const uint32_t index = h % static_cast<uint32_t>(MAHJONG_PLAYER::PACKS * LEVELS_PER_PACK);
    deal.pack = static_cast<int>(index) / LEVELS_PER_PACK + 1;
    deal.level = static_cast<int>(index) % LEVELS_PER_PACK + DAILY_FIRST_LEVEL;
    // Mixed again from the whole hash, so two hashes that land on the same level still get
    // different seeds.
    deal.seed = fMix(h ^ 0x9E3779B9u);
    deal.attempt = attempt;
    return deal;
}

bool fDealIsProved(const pugi::xml_document& level, const char* name, uint32_t seed) {
    if (!KOR::gRandom) return false;
    // A bare board of the game's metrics orders and deals the tiles exactly as the game's board.
    MAHJONG_LAYOUT board;
    if (board.fLoadLevelDocument(&level, name) != 1 || !board.fCheckPlayable(name)) return false;
    // Seeded right before dealing, after the level is loaded and checked, so that no earlier draw
    // shifts the sequence.
    KOR::gRandom->fSetSeed(seed);
    board.fAlternBuildPath(false);
    return !board.dealReport.fFellBack();
}

bool fChooseDailyDeal(const MAHJONG_DATE& date,
                      const std::function<const pugi::xml_document*(int pack, int level)>& levelFile,
                      MAHJONG_DAILY_DEAL& deal) {
    bool found = false;
    // The proofs' deals would fill the log with every step of the generator.
    KOR::KC_LOG_NULL quiet;
    // quiet is a local object, so the previous sink must be back before the function returns;
    // leave the loop with break, not return.
    KOR::KC_LOG_SINK* const previous = KOR::fSetLogSink(&quiet);
    for (int attempt = 0; attempt < DAILY_CANDIDATES; ++attempt) {
        const MAHJONG_DAILY_DEAL candidate = fDailyCandidate(date, attempt);
        const pugi::xml_document* level = levelFile(candidate.pack, candidate.level);
        if (!level) continue;
        const bool proved =
            fDealIsProved(*level, fLevelFileName(candidate.pack, candidate.level).c_str(), candidate.seed);
        // Stored before the proof is looked at, so when no candidate is proved the last readable
        // one stands. If candidate 0 cannot be read, 1 needs a fall-back and 2 is proved, the deal
        // is 2.
        deal = candidate;
        found = true;
        if (proved) break;
    }
    KOR::fSetLogSink(previous);
    if (found)
        KOR::fLogf("daily deal of %s: %s, deal %u (candidate %d)", fDateText(date).c_str(),
                   fLevelFileName(deal.pack, deal.level).c_str(), static_cast<unsigned>(deal.seed), deal.attempt);
    else
        KOR::fLog("daily deal of " + fDateText(date) + ": no career level can be read");
    return found;
}

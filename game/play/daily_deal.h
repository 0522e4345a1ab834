#pragma once
// The daily deal: one career layout and one deal of it per calendar day, the same for every player
// on every machine. Both come from the date alone, through a fixed hash of its text (never the
// platform's random source): the hash picks a candidate layout and seed, and the deal generator
// proves the candidate, a deal dealt without any of its fall-backs being a removal order that
// clears the board. A candidate that needs a fall-back gives way to the next one of the day.
#include <cstdint>
#include <functional>

#include "game/play/calendar.h"

namespace pugi {
class xml_document;
}

struct MAHJONG_DAILY_DEAL {
    int pack = 1, level = 1;  // the career level whose layout and tasks it plays
    uint32_t seed = 0;        // the deal's number
    int attempt = 0;          // the candidate of the day it is (0 the first)
};

// Candidates tried for a day before the day falls back to its last one.
constexpr int DAILY_CANDIDATES = 32;
// The career's first levels are the tutorial's and too small for a day's challenge.
constexpr int DAILY_FIRST_LEVEL = 6;

// The FNV-1a hash of the text, finished with MurmurHash3's mix so that near texts spread apart.
uint32_t fDailyHash(const char* text);
// Candidate `attempt` of a date.
MAHJONG_DAILY_DEAL fDailyCandidate(const MAHJONG_DATE& date, int attempt);
// True when the level dealt from seed on a board of the game's metrics needs no fall-back. The
// generator is reseeded.
bool fDealIsProved(const pugi::xml_document& level, const char* name, uint32_t seed);
// The day's deal: its first proved candidate. levelFile gives the parsed level file of a candidate
// (null when it cannot be read: the candidate is passed over). False when no candidate could be read.
bool fChooseDailyDeal(const MAHJONG_DATE& date,
                      const std::function<const pugi::xml_document*(int pack, int level)>& levelFile,
                      MAHJONG_DAILY_DEAL& deal);

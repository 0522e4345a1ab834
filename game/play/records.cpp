/*
 * Keeps the figures of a layout or career level up to date and sums them for the whole career. A
 * game passes through fRecordBegun when it starts to count and, if won, through fRecordWin with
 * the figures fResultOf took from the board. Both change the caller's record in place and save
 * nothing themselves.
 */
#include "game/play/records.h"

#include <algorithm>
#include <cstdio>

#include "game/board/layout.h"
#include "game/play/player_profile.h"

MAHJONG_GAME_RESULT fResultOf(const MAHJONG_LAYOUT& board, int score) {
    return {static_cast<int>(board.elapsedTime), score, board.movesMade};
}

void fRecordBegun(MAHJONG_RECORD& record) { MAHJONG_PLAYER::fAddClamped(record.played, 1); }

MAHJONG_NEW_BEST fRecordWin(MAHJONG_RECORD& record, const MAHJONG_GAME_RESULT& result) {
    MAHJONG_NEW_BEST beaten;
    // Taken before won is raised; afterwards it could no longer tell a first win, whose bests of 0
    // must be replaced rather than compared.
    const bool first = record.won == 0;
    MAHJONG_PLAYER::fAddClamped(record.won, 1);
    // A game begun before records were kept (an unfinished level continued) is counted when won.
    record.played = std::max(record.played, record.won);
    const int seconds = std::max(0, result.seconds), score = std::max(0, result.score);
    const int moves = std::max(0, result.moves);
    // The comparison is strict, so equalling a best neither changes it nor reports it as beaten.
    if (first || seconds < record.bestTime) {
        beaten.time = !first;
        record.bestTime = seconds;
    }
    if (first || score > record.bestScore) {
        beaten.score = !first;
        record.bestScore = score;
    }
    if (first || moves < record.fewestMoves) {
        beaten.moves = !first;
        record.fewestMoves = moves;
    }
    return beaten;
}

MAHJONG_CAREER_TOTALS fCareerTotals(const MAHJONG_PLAYER& player) {
    MAHJONG_CAREER_TOTALS totals;
    for (int pack = 0; pack < MAHJONG_PLAYER::PACKS; ++pack)
        for (int level = 0; level < MAHJONG_PLAYER::LEVELS; ++level) {
            const MAHJONG_RECORD& record = player.levelRecords[pack][level];
            MAHJONG_PLAYER::fAddClamped(totals.played, record.played);
            MAHJONG_PLAYER::fAddClamped(totals.won, record.won);
            MAHJONG_PLAYER::fAddClamped(totals.timePlayed, record.bestTime);
            MAHJONG_PLAYER::fAddClamped(totals.bestScores, record.bestScore);
            const int result = player.levels[pack][level];
            // A negative entry is a level without a result; 0 is finished without stars and counts
            // here but adds none.
            if (result >= 0) ++totals.finished;
            if (result > 0) totals.stars += result;
        }
    return totals;
}

std::string fRecordTimeText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    // 7325 seconds give 2 hours, 122 % 60 = 2 minutes and 5 seconds: "2:02:05".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

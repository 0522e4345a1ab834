// player.xml's records and daily history, beside the career's results:
//
//   <records>
//     <level pack="1" level="3" played="4" won="2" time="95" score="1200" moves="60"/>
//     <layout id="career:pk1lv3" played="1" won="1" time="80" score="990" moves="41"/>
//   </records>
//   <daily best="7">
//     <day date="2026-11-01" won="true" stars="2" time="95" score="1234" moves="60"/>
//   </daily>
//
// Only records with a game in them and days with an attempt are written.
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "game/play/calendar.h"
#include "game/play/player_profile.h"

namespace {

constexpr int MAX_SECONDS = 360000;  // a hundred hours: no game lasts longer
constexpr int MAX_MOVES = 100000;
constexpr size_t MAX_LAYOUT_RECORDS = 2000;  // more layouts than anyone plays; a longer list is damage

// An attribute's whole number, kept within lo..hi; a value outside is told and replaced by the bound.
int fClamped(const pugi::xml_node& node, const char* attribute, int lo, int hi) {
    const pugi::xml_attribute a = node.attribute(attribute);
    // Read as a long long, so a number past int's range still meets the bounds before it is
    // narrowed. A missing attribute reads as 0 and is held to the same range.
    const long long value = a.as_llong();
    if (value >= lo && value <= hi) return static_cast<int>(value);
    const int used = value < lo ? lo : hi;
    KOR::fLogf("player.xml: %s %s %lld is not %d..%d, %d is used", node.name(), attribute, value, lo, hi, used);
    return used;
}

MAHJONG_RECORD fReadRecord(const pugi::xml_node& node) {
    MAHJONG_RECORD record;
    record.played = fClamped(node, "played", 0, MAHJONG_PLAYER::MAX_AMOUNT);
    // The upper bound is the played just read, so played has to be read first: played="4" won="7"
    // becomes 4 won of 4, with a line in the log.
    record.won = fClamped(node, "won", 0, record.played);
    record.bestTime = fClamped(node, "time", 0, MAX_SECONDS);
    record.bestScore = fClamped(node, "score", 0, MAHJONG_PLAYER::MAX_AMOUNT);
    record.fewestMoves = fClamped(node, "moves", 0, MAX_MOVES);
    return record;
}

MAHJONG_GAME_RESULT fReadResult(const pugi::xml_node& node) {
    // The values stand in the order of the result's fields: seconds, score, moves. All three are
    // ints, so a swap would compile and mix up the figures.
    return {fClamped(node, "time", 0, MAX_SECONDS), fClamped(node, "score", 0, MAHJONG_PLAYER::MAX_AMOUNT),
            fClamped(node, "moves", 0, MAX_MOVES)};
}

// An xml_node is a handle, so the copy passed by value still adds to the caller's document. The
// names must stay those that fReadRecord and fReadResult look up.
void fWriteResult(pugi::xml_node node, int seconds, int score, int moves) {
    node.append_attribute("time") = seconds;
    node.append_attribute("score") = score;
    node.append_attribute("moves") = moves;
}

void fWriteRecord(pugi::xml_node node, const MAHJONG_RECORD& record) {
    node.append_attribute("played") = record.played;
    node.append_attribute("won") = record.won;
    fWriteResult(node, record.bestTime, record.bestScore, record.fewestMoves);
}

}  // namespace

// An entry that cannot be placed is logged and left out, so one damaged entry does not cost the
// player the others. A missing records or daily element gives a null node, whose loops run zero
// times.
void fReadPlayerRecords(MAHJONG_PLAYER& player, const pugi::xml_node& element) {
    const pugi::xml_node records = element.child("records");
    for (pugi::xml_node node : records.children("level")) {
        const int pack = node.attribute("pack").as_int(), level = node.attribute("level").as_int();
        // A missing pack or level reads as 0 and is refused here, before it can index the array.
        if (pack < 1 || pack > MAHJONG_PLAYER::PACKS || level < 1 || level > MAHJONG_PLAYER::LEVELS) {
            KOR::fLogf("player.xml: a record of pack %d level %d is no career level's and is left out", pack, level);
            continue;
        }
        // The file counts from 1 and the array from 0: pack 1 level 3 goes to [0][2]. A level
        // named twice keeps the later record, unlike layouts and days, where the first stays.
        player.levelRecords[pack - 1][level - 1] = fReadRecord(node);
    }
    for (pugi::xml_node node : records.children("layout")) {
        const std::string id = node.attribute("id").value();
        // The size is tested before the insertion, so the list can reach MAX_LAYOUT_RECORDS but
        // this loop never takes it further.
        if (id.empty() || player.layoutRecords.count(id) || player.layoutRecords.size() >= MAX_LAYOUT_RECORDS) {
            KOR::fLog("player.xml: a layout record (id \"" + id.substr(0, 80) +
                      "\") is unnamed, named twice or one too many, and is left out");
            continue;
        }
        player.layoutRecords[id] = fReadRecord(node);
    }

    const pugi::xml_node daily = element.child("daily");
    MAHJONG_DAILY& history = player.daily;
    std::set<int> seen;
    for (pugi::xml_node node : daily.children("day")) {
        MAHJONG_DATE date;
        if (!fParseDate(node.attribute("date").value(), date)) {
            KOR::fLog(std::string("player.xml: a daily day dated \"") + node.attribute("date").value() +
                      "\" is no date and is left out");
            continue;
        }
        MAHJONG_DAILY_DAY day;
        day.day = fDayNumber(date);
        // Only the exact text "true" counts as a win; a missing attribute or "1" reads as a day
        // not won.
        day.won = std::string(node.attribute("won").value()) == "true";
        // Stars and figures are read for a won day only, as the writer puts them on no other. A
        // won day has at least one star: missing stars read as 0 and are raised to 1.
        if (day.won) {
            day.stars = fClamped(node, "stars", 1, 3);
            day.result = fReadResult(node);
        }
        // Days are compared by number rather than by the text of the date. The insertion's second
        // value is false when the number is already in the set.
        if (!seen.insert(day.day).second) {
            KOR::fLog("player.xml: the daily day " + fDateText(date) + " is there twice; the first is kept");
            continue;
        }
        history.days.push_back(day);
    }
    // The file's order is not relied on: the days are put oldest first before the history is
    // trimmed and its streak measured.
    std::sort(history.days.begin(), history.days.end(),
              [](const MAHJONG_DAILY_DAY& a, const MAHJONG_DAILY_DAY& b) { return a.day < b.day; });
    fTrimDaily(history);
    // The stored best can come from days no longer listed, so the larger figure wins: best="7"
    // with a longest listed streak of 3 stays 7, while best="2" with a listed streak of 5 becomes
    // 5.
    history.bestStreak =
        std::max(daily ? fClamped(daily, "best", 0, MAHJONG_PLAYER::MAX_AMOUNT) : 0, fLongestStreak(history));
}

void fWritePlayerRecords(const MAHJONG_PLAYER& player, pugi::xml_node element) {
    // Added before it is known whether any record will be written, and removed again after both
    // loops if it has no child.
    pugi::xml_node records = element.append_child("records");
    // A player without records keeps the file as it was before records were kept.
    for (int pack = 1; pack <= MAHJONG_PLAYER::PACKS; ++pack)
        for (int level = 1; level <= MAHJONG_PLAYER::LEVELS; ++level) {
            const MAHJONG_RECORD& record = player.levelRecords[pack - 1][level - 1];
            if (record.fEmpty()) continue;
            pugi::xml_node node = records.append_child("level");
            node.append_attribute("pack") = pack;
            node.append_attribute("level") = level;
            fWriteRecord(node, record);
        }
    for (const auto& [id, record] : player.layoutRecords) {
        if (record.fEmpty()) continue;
        pugi::xml_node node = records.append_child("layout");
        node.append_attribute("id") = id.c_str();
        fWriteRecord(node, record);
    }
    if (!records.first_child()) element.remove_child(records);
    // A best streak without any days still needs the element, since the days alone could not give
    // it back on the next read.
    if (player.daily.days.empty() && player.daily.bestStreak == 0) return;
    pugi::xml_node daily = element.append_child("daily");
    daily.append_attribute("best") = player.daily.bestStreak;
    for (const MAHJONG_DAILY_DAY& day : player.daily.days) {
        pugi::xml_node node = daily.append_child("day");
        // The stored day number is turned back into a date's text, which the reader parses to a
        // number again. The temporary string lasts until the attribute has copied it.
        node.append_attribute("date") = fDateText(fDateOfDay(day.day)).c_str();
        node.append_attribute("won") = day.won ? "true" : "false";
        if (!day.won) continue;
        node.append_attribute("stars") = day.stars;
        fWriteResult(node, day.result.seconds, day.result.score, day.result.moves);
    }
}

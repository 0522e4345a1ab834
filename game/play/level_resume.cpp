/*
 * Keeps a half-played board in an XML file and puts it back on a fresh deal. Going out,
 * fCaptureLevel copies the board and its undo list into a state, and fWriteUnfinishedLevel reads
 * the whole file, swaps one record and writes it all again, so the other records survive. Coming
 * back, fReadUnfinishedLevel rebuilds the state and bounds its counters, fResumeFits compares it
 * with the new deal, and fRestoreLevel applies it. That order matters: the current tiles are
 * checked in fResumeFits, not while reading. Nothing is remembered here between calls but what the
 * file holds.
 */
#include "game/play/level_resume.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/board/layout.h"
#include "game/board/tile_types.h"
#include "game/play/player_profile.h"
#include "game/play/save_notices.h"

namespace {

// The list is passed to fReadSavedXml without a length, so the null entry marks its end.
const char* const ROOTS[] = {"unfinished", nullptr};

// Every tile numbered within the deal, once, with a face there is.
bool fChipsFit(const std::vector<MAHJONG_STATE_CHIP>& chips, int dealtChips) {
    // A record with no tiles does not fit, and neither does a missing tile count, which is read as
    // -1.
    if (chips.empty() || dealtChips <= 0) return false;
    std::vector<bool> seen(static_cast<size_t>(dealtChips), false);
    for (const MAHJONG_STATE_CHIP& c : chips) {
        // The range tests come before the lookup in seen, which would otherwise be read out of
        // bounds. With 4 tiles dealt, indexes 0, 2, 2 fail at the second 2, and index 4 fails at
        // once.
        if (c.index < 0 || c.index >= dealtChips || seen[static_cast<size_t>(c.index)] || c.type < 0 ||
            c.type >= TILE_TYPES)
            return false;
        seen[static_cast<size_t>(c.index)] = true;
    }
    return true;
}

// The first match wins, and an empty node, which tests as false, means none. A document without
// the root element needs no check of its own, because an empty node has no children to loop over.
pugi::xml_node fFindRecord(pugi::xml_document& doc, const std::string& playerName, int pack, int level) {
    for (pugi::xml_node record : doc.child("unfinished").children("level"))
        if (playerName == record.attribute("player").value() && record.attribute("pack").as_int() == pack &&
            record.attribute("level").as_int() == level)
            return record;
    return {};
}

// The document is turned into bytes in memory first, so the atomic writer gets the complete file
// in one call. A failure is both logged and passed to the save notices; callers need only pass the
// 0 on.
int fWriteDocument(const std::string& path, const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "\t");
    const std::string bytes = out.str();
    std::string reason;
    if (KOR::fPlatformWriteFileAtomic(path, bytes.data(), bytes.size(), &reason)) return 1;
    KOR::fLog("unfinished levels: cannot write " + path + " (" + reason + ")");
    fSaveNotices().fSaveFailed(path, reason);
    return 0;
}

// Reads the file for a change; a damaged file is moved aside first. 1 doc may be written, 0 not.
int fReadForUpdate(const std::string& path, pugi::xml_document& doc) {
    pugi::xml_parse_result result;
    if (fReadSavedXml(path, ROOTS, doc, result) >= 0) return 1;
    const std::string aside = KOR::fPlatformMoveAside(path, ".damaged");
    KOR::fLog("unfinished levels: " + path + " cannot be read (" + result.description() + ")" +
              (aside.empty() ? ", and cannot be moved aside" : ", kept as " + aside));
    // The parser may have left part of the damaged file in doc; emptying it lets the caller build
    // a new document from nothing.
    doc.reset();
    // If the damaged file could not be moved, the answer is 0, so that the caller does not write
    // over the one copy there is.
    return aside.empty() ? 0 : 1;
}

// A tile's attributes; a missing one reads as the field's "none".
MAHJONG_STATE_CHIP fReadChip(pugi::xml_node chip) {
    // The -1 given for a missing index or type is out of range on purpose: fChipsFit then refuses
    // the tile instead of taking it for number 0.
    return {chip.attribute("i").as_int(-1), chip.attribute("type").as_int(-1), chip.attribute("special").as_bool(),
            chip.attribute("bonus").as_bool(), chip.attribute("order").as_int(-1)};
}

void fWriteChips(pugi::xml_node record, const std::vector<MAHJONG_STATE_CHIP>& chips) {
    for (const MAHJONG_STATE_CHIP& c : chips) {
        pugi::xml_node chip = record.append_child("chip");
        chip.append_attribute("i").set_value(c.index);
        chip.append_attribute("type").set_value(c.type);
        // The two flags are written only when set; fReadChip reads an absent one as false.
        if (c.special) chip.append_attribute("special").set_value(true);
        if (c.bonus) chip.append_attribute("bonus").set_value(true);
        chip.append_attribute("order").set_value(c.order);
    }
}

// The tiles of `before` less those numbered in `gone`, in canonical form.
std::vector<MAHJONG_STATE_CHIP> fWithout(const std::vector<MAHJONG_STATE_CHIP>& before, const std::vector<int>& gone) {
    std::vector<MAHJONG_STATE_CHIP> left;
    for (const MAHJONG_STATE_CHIP& c : before)
        if (std::find(gone.begin(), gone.end(), c.index) == gone.end()) left.push_back(c);
    // Both sides of the undo list depend on this form: fWriteHistory compares the result with a
    // step's tiles using ==, and fReadHistory rebuilds tiles through the same call, so a change of
    // order here would alter what is stored as a difference.
    fCanonicalChips(left);
    return left;
}

// The record's counters and bonus charges; the one place a play state's numbers are written.
void fWriteState(pugi::xml_node record, const MAHJONG_PLAY_STATE& s) {
    // Used for the record itself and for each undo step inside it. The names must match those in
    // fReadState, where a missing attribute quietly becomes its default.
    record.append_attribute("score").set_value(s.score);
    record.append_attribute("multiplier").set_value(s.multiplier);
    record.append_attribute("progress").set_value(s.progress);
    record.append_attribute("highest").set_value(s.highestMultiplier);
    record.append_attribute("elapsed").set_value(s.elapsed);
    record.append_attribute("moves").set_value(s.moves);
    record.append_attribute("collected").set_value(s.specialsCollected);
    record.append_attribute("shuffle_inert").set_value(s.shuffleInert);
    if (s.relaxed) record.append_attribute("relaxed").set_value(true);
    if (s.hints > 0) record.append_attribute("hints").set_value(s.hints);
    for (int charge : s.bonusCharges) record.append_child("bonus").append_attribute("charge").set_value(charge);
}

// The record's attribute within lowest..highest; a value outside is clamped, with a line.
int fCount(pugi::xml_node record, const char* attribute, int byDefault, int lowest, int highest) {
    const int value = record.attribute(attribute).as_int(byDefault);
    if (value >= lowest && value <= highest) return value;
    // std::clamp needs lowest to be no greater than highest, so callers must pass bounds in order.
    const int used = std::clamp(value, lowest, highest);
    KOR::fLogf("unfinished levels: %s %d is not %d..%d, %d is used", attribute, value, lowest, highest, used);
    return used;
}

// ... and the one place they are read, each within what the game could have written (a hand-edited
// or damaged file is clamped, with a line); tiles: the tiles dealt.
void fReadState(pugi::xml_node record, MAHJONG_PLAY_STATE& s, int tiles) {
    using STATE = MAHJONG_RESUME_STATE;
    // A record without a tile count arrives here as -1; raising it to 0 keeps the bounds 0..tiles
    // valid for the two counts below.
    tiles = std::max(0, tiles);
    s.score = fCount(record, "score", 0, 0, MAHJONG_PLAYER::MAX_AMOUNT);
    s.multiplier = fCount(record, "multiplier", 1, 1, STATE::MAX_MULTIPLIER);
    s.progress = fCount(record, "progress", 0, 0, MAHJONG_PLAYER::MAX_AMOUNT);
    // The multiplier must be read first, as it is the lower bound here: with multiplier 5 and a
    // stored highest of 3, highest becomes 5.
    s.highestMultiplier = fCount(record, "highest", 1, s.multiplier, STATE::MAX_MULTIPLIER);
    const float elapsed = record.attribute("elapsed").as_float();
    // Written so that a value that is not a number fails both comparisons and ends as 0. The limit
    // is 360000 seconds, so 400000 becomes 360000 and -5 becomes 0.
    s.elapsed = elapsed >= 0.0f && elapsed <= STATE::MAX_ELAPSED ? elapsed : elapsed > 0.0f ? STATE::MAX_ELAPSED : 0.0f;
    if (s.elapsed != elapsed)
        KOR::fLogf("unfinished levels: elapsed %g is not 0..%d, %g is used", static_cast<double>(elapsed),
                   STATE::MAX_ELAPSED, static_cast<double>(s.elapsed));
    s.moves = fCount(record, "moves", 0, 0, tiles);
    s.specialsCollected = fCount(record, "collected", 0, 0, tiles);
    s.shuffleInert = record.attribute("shuffle_inert").as_bool();
    s.relaxed = record.attribute("relaxed").as_bool();
    s.hints = std::max(0, record.attribute("hints").as_int());
    // Only direct children are visited, so the bonus elements of the undo steps nested in a record
    // are not mixed with the record's own.
    s.bonusCharges.clear();
    for (pugi::xml_node bonus : record.children("bonus")) s.bonusCharges.push_back(bonus.attribute("charge").as_int());
}

// The undo list: each step's counters, and its tiles as those of the step before less the ones that
// left ("gone"), or in full where faces or the deal order changed (a shuffle) and for the first.
void fWriteHistory(pugi::xml_node record, const MAHJONG_RESUME_STATE& r) {
    if (r.steps.empty()) return;
    pugi::xml_node history = record.append_child("history");
    history.append_attribute("at").set_value(static_cast<unsigned>(r.at));
    // Points at the previous step's tiles inside r.steps, which stays unchanged during the loop,
    // so no copy is needed.
    const std::vector<MAHJONG_STATE_CHIP>* before = nullptr;
    for (const MAHJONG_PLAY_STATE& s : r.steps) {
        pugi::xml_node step = history.append_child("step");
        step.append_attribute("move").set_value(s.move);
        if (s.first >= 0) step.append_attribute("first").set_value(s.first);
        if (s.second >= 0) step.append_attribute("second").set_value(s.second);
        fWriteState(step, s);
        std::vector<int> gone;
        if (before)
            for (const MAHJONG_STATE_CHIP& c : *before)
                if (std::none_of(s.chips.begin(), s.chips.end(),
                                 [&c](const MAHJONG_STATE_CHIP& k) { return k.index == c.index; }))
                    gone.push_back(c.index);
        // The difference is used only if replaying it gives exactly this step's tiles. If tiles 3
        // and 7 left and nothing else changed, "3 7" is stored; if a face changed or a tile came
        // back, the comparison fails and the full list is written.
        if (before && fWithout(*before, gone) == s.chips) {
            std::string text;
            for (int index : gone) text += (text.empty() ? "" : " ") + std::to_string(index);
            // Written even when no tile left: the presence of the attribute is what tells
            // fReadHistory to start from the step before.
            step.append_attribute("gone").set_value(text.c_str());
        } else {
            fWriteChips(step, s.chips);
        }
        before = &s.chips;
    }
}

// False (steps emptied) when a step names a tile twice or outside the deal, or none is current.
bool fReadHistory(pugi::xml_node record, MAHJONG_RESUME_STATE& r) {
    r.steps.clear();
    r.at = 0;
    const pugi::xml_node history = record.child("history");
    // A record without a list is sound; steps stays empty and fRestoreLevel starts a new list from
    // the current state.
    if (!history) return true;
    for (pugi::xml_node step : history.children("step")) {
        MAHJONG_PLAY_STATE s;
        s.move = step.attribute("move").as_int(-1);
        s.first = step.attribute("first").as_int(-1);
        s.second = step.attribute("second").as_int(-1);
        fReadState(step, s, r.dealtChips);
        if (pugi::xml_attribute gone = step.attribute("gone")) {
            // A first step has nothing to subtract from. Leaving the loop with no steps makes the
            // soundness test below fail.
            if (r.steps.empty()) break;
            std::vector<int> indexes;
            std::istringstream words(gone.value());
            for (int index; words >> index;) indexes.push_back(index);
            s.chips = fWithout(r.steps.back().chips, indexes);
        } else {
            for (pugi::xml_node chip : step.children("chip")) s.chips.push_back(fReadChip(chip));
            fCanonicalChips(s.chips);
        }
        r.steps.push_back(std::move(s));
    }
    r.at = history.attribute("at").as_uint();
    // The position must name an existing step, since fRestoreLevel indexes the list with it
    // unchecked.
    bool sound = !r.steps.empty() && r.at < r.steps.size() && r.steps.front().move == MOVE_START;
    for (const MAHJONG_PLAY_STATE& s : r.steps)
        sound = sound && s.move >= MOVE_START && s.move <= MOVE_BONUS && fChipsFit(s.chips, r.dealtChips);
    if (sound) return true;
    // The whole list goes, not just the bad step, because later steps may be stored as differences
    // from it.
    r.steps.clear();
    r.at = 0;
    return false;
}

}  // namespace

std::string fUnfinishedLevelsPath(const std::string& playerFile) {
    const size_t slash = playerFile.find_last_of('/');
    if (playerFile.empty() || slash == std::string::npos) return {};
    // The slash is kept, so "docs/player.xml" gives "docs/unfinished.xml". The empty result for a
    // path without a folder makes the read, write and forget calls return 0 without touching a
    // file.
    return playerFile.substr(0, slash + 1) + "unfinished.xml";
}

std::string fLevelSignature(const pugi::xml_document* level) {
    if (!level) return {};
    std::ostringstream out;
    level->save(out, "", pugi::format_raw);
    // FNV-1a over the document as the game read it.
    uint64_t hash = 1469598103934665603ull;
    // The unsigned char keeps bytes above 127 from being sign-extended before the XOR, and the
    // multiplication is meant to wrap at 64 bits.
    for (unsigned char c : out.str()) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Signature and seed are not known to the board and keep their defaults; the caller has to fill
// them in before writing, or fResumeFits will not match the signature later.
MAHJONG_RESUME_STATE fCaptureLevel(const MAHJONG_LAYOUT& board) {
    MAHJONG_RESUME_STATE r;
    r.pack = board.packId;
    r.level = board.levelId;
    r.dealtChips = static_cast<int>(board.history.places.size());
    r.current = board.fCaptureState();
    r.steps = board.history.states;
    r.at = board.history.at;
    return r;
}

// The undo steps are not looked at here, as fReadHistory has already dropped a list that does not
// fit.
bool fResumeFits(const MAHJONG_RESUME_STATE& state, const std::string& signature, int dealtChips) {
    return state.signature == signature && state.dealtChips == dealtChips && fChipsFit(state.current.chips, dealtChips);
}

void fRestoreLevel(const MAHJONG_RESUME_STATE& state, MAHJONG_LAYOUT& board) {
    board.fResumeState(state.current);
    // The list goes on where it was left; a file without one starts it here.
    if (state.steps.empty()) {
        board.history.states.assign(1, state.current);
        board.history.at = 0;
    } else {
        board.history.states = state.steps;
        board.history.at = state.at;
    }
    // The current step is the board as it was kept, clock and all.
    MAHJONG_PLAY_STATE& now = board.history.states[board.history.at];
    // A copy, not a reference, because the next line overwrites the step. The current state is
    // stored without its move and pair, so these three fields have to come from the step.
    const MAHJONG_PLAY_STATE kept = now;
    now = state.current;
    now.move = kept.move;
    now.first = kept.first;
    now.second = kept.second;
    // Comes last because the undo and redo buttons depend on the list just put in place.
    board.fOfferAids();
}

int fWriteUnfinishedLevel(const std::string& path, const std::string& playerName, const MAHJONG_RESUME_STATE& state) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    if (!fReadForUpdate(path, doc)) return 0;
    pugi::xml_node root = doc.child("unfinished");
    if (!root) root = doc.append_child("unfinished");
    // Removing the old record before adding the new one keeps a single record per player, pack and
    // level; fFindRecord would otherwise return the older one.
    if (pugi::xml_node old = fFindRecord(doc, playerName, state.pack, state.level)) root.remove_child(old);
    pugi::xml_node record = root.append_child("level");
    record.append_attribute("player").set_value(playerName.c_str());
    record.append_attribute("pack").set_value(state.pack);
    record.append_attribute("level").set_value(state.level);
    record.append_attribute("signature").set_value(state.signature.c_str());
    record.append_attribute("chips").set_value(state.dealtChips);
    record.append_attribute("seed").set_value(state.seed);
    fWriteState(record, state.current);
    fWriteChips(record, state.current.chips);
    fWriteHistory(record, state);
    return fWriteDocument(path, doc);
}

int fReadUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level,
                         MAHJONG_RESUME_STATE& state) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    const int read = fReadSavedXml(path, ROOTS, doc, result);
    if (read < 0) {
        const std::string aside = KOR::fPlatformMoveAside(path, ".damaged");
        KOR::fLog("unfinished levels: " + path + " cannot be read (" + result.description() + ")" +
                  (aside.empty() ? ", and cannot be moved aside" : ", kept as " + aside) + "; the level starts afresh");
        return -1;
    }
    const pugi::xml_node record = fFindRecord(doc, playerName, pack, level);
    // Up to here state is untouched, so after 0 or -1 the caller still has what it passed in.
    if (!record) return 0;
    state.pack = record.attribute("pack").as_int();
    state.level = record.attribute("level").as_int();
    state.signature = record.attribute("signature").value();
    // Must be set before fReadState and fReadHistory, which both use it as their bound.
    state.dealtChips = record.attribute("chips").as_int(-1);
    state.seed = record.attribute("seed").as_uint();
    state.current = MAHJONG_PLAY_STATE();
    fReadState(record, state.current, state.dealtChips);
    for (pugi::xml_node chip : record.children("chip")) state.current.chips.push_back(fReadChip(chip));
    fCanonicalChips(state.current.chips);
    // A dropped list does not fail the read: the current state stands on its own, and the result
    // is still 1.
    if (!fReadHistory(record, state))
        KOR::fLog("unfinished level " + std::to_string(pack) + "/" + std::to_string(level) +
                  ": its undo list does not fit the record and is dropped; the level goes on from where it was");
    return 1;
}

int fForgetUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    // Unlike the other two calls, this one leaves an unreadable file where it is and reports
    // nothing to remove.
    if (fReadSavedXml(path, ROOTS, doc, result) != 1) return 0;
    pugi::xml_node record = fFindRecord(doc, playerName, pack, level);
    if (!record) return 0;
    doc.child("unfinished").remove_child(record);
    return fWriteDocument(path, doc) ? 1 : -1;
}

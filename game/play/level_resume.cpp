/*
 * Turns a board in play into a plain state, keeps that state as an XML record and puts it back
 * onto a fresh deal of the same level. Tiles are known by their position in the dealt list, so the
 * level must be dealt the same way before a restore. The expected order is deal, copy the chip
 * list, read the record, check it with fResumeFits and only then call fRestoreLevel. Each change
 * to the file reads the whole document, edits one record and writes everything back, which keeps
 * the other records.
 */
#include "game/play/level_resume.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/gui/push_button.h"
#include "engine/platform/atomic_file.h"
#include "game/board/layout.h"
#include "game/board/tile_types.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"

namespace {

// The root element names accepted by fReadSavedXml, closed by a null pointer.
const char* const kRoots[] = {"unfinished", nullptr};

// Compares addresses only and never looks into the listed chips, so the list may name chips that
// have left the board. -1 means not found.
int fIndexOf(const std::vector<MAHJONG_CHIP*>& list, const MAHJONG_CHIP* chip) {
    const auto it = std::find(list.begin(), list.end(), chip);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The first record matching all three keys wins. Without a match, or without a root element, the
// result is an empty node that tests false; pugixml lets lookups on empty nodes pass quietly.
pugi::xml_node fFindRecord(pugi::xml_document& doc, const std::string& playerName, int pack, int level) {
    for (pugi::xml_node record : doc.child("unfinished").children("level"))
        if (playerName == record.attribute("player").value() && record.attribute("pack").as_int() == pack &&
            record.attribute("level").as_int() == level)
            return record;
    return {};
}

// The document is built in memory first, so the atomic writer gets all the bytes in one call and a
// failed write is reported as 0.
int fWriteDocument(const std::string& path, const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "\t");
    const std::string bytes = out.str();
    if (KOR::fPlatformWriteFileAtomic(path, bytes.data(), bytes.size())) return 1;
    KOR::fLog("unfinished levels: cannot write " + path);
    return 0;
}

// Reads the file for a change; a damaged file is moved aside first. 1 doc may be written, 0 not.
int fReadForUpdate(const std::string& path, pugi::xml_document& doc) {
    pugi::xml_parse_result result;
    // Any result from 0 up counts as usable, even if the document is empty; the writer adds a
    // missing root itself.
    if (fReadSavedXml(path, kRoots, doc, result) >= 0) return 1;
    const std::string aside = KOR::fPlatformMoveAside(path, ".damaged");
    KOR::fLog("unfinished levels: " + path + " cannot be read (" + result.description() + ")" +
              (aside.empty() ? ", and cannot be moved aside" : ", kept as " + aside));
    // Drops whatever was parsed before the error, so the next record goes into an empty document.
    doc.reset();
    // If the damaged file could not be moved, 0 stops the caller from writing over it.
    return aside.empty() ? 0 : 1;
}

// Writes everything but the player, pack and level, which the caller sets as the record's key.
// Bonus charges carry no index, so their order in the file is their meaning. The special and bonus
// flags are written only when true, since a missing one reads back as false.
void fWriteState(pugi::xml_node record, const MAHJONG_RESUME_STATE& s) {
    record.append_attribute("signature").set_value(s.signature.c_str());
    record.append_attribute("chips").set_value(s.dealtChips);
    record.append_attribute("seed").set_value(s.seed);
    record.append_attribute("score").set_value(s.score);
    record.append_attribute("multiplier").set_value(s.multiplier);
    record.append_attribute("progress").set_value(s.progress);
    record.append_attribute("highest").set_value(s.highestMultiplier);
    record.append_attribute("elapsed").set_value(s.elapsed);
    record.append_attribute("moves").set_value(s.moves);
    record.append_attribute("collected").set_value(s.specialsCollected);
    record.append_attribute("shuffle_inert").set_value(s.shuffleInert);
    for (int charge : s.bonusCharges) record.append_child("bonus").append_attribute("charge").set_value(charge);
    for (const MAHJONG_RESUME_CHIP& c : s.chips) {
        pugi::xml_node chip = record.append_child("chip");
        chip.append_attribute("i").set_value(c.index);
        chip.append_attribute("type").set_value(c.type);
        if (c.special) chip.append_attribute("special").set_value(true);
        if (c.bonus) chip.append_attribute("bonus").set_value(true);
        chip.append_attribute("order").set_value(c.order);
    }
}

// Missing values get defaults chosen for the later check: an absent chip count, index or type
// becomes -1, which fResumeFits refuses for a real deal. A multiplier below 1 is raised to 1 and a
// negative time to 0. Nothing else is judged here.
void fReadState(pugi::xml_node record, MAHJONG_RESUME_STATE& s) {
    s.pack = record.attribute("pack").as_int();
    s.level = record.attribute("level").as_int();
    s.signature = record.attribute("signature").value();
    s.dealtChips = record.attribute("chips").as_int(-1);
    s.seed = record.attribute("seed").as_uint();
    s.score = record.attribute("score").as_int();
    s.multiplier = std::max(1, record.attribute("multiplier").as_int(1));
    s.progress = record.attribute("progress").as_int();
    s.highestMultiplier = record.attribute("highest").as_int(1);
    s.elapsed = std::max(0.0f, record.attribute("elapsed").as_float());
    s.moves = record.attribute("moves").as_int();
    s.specialsCollected = record.attribute("collected").as_int();
    s.shuffleInert = record.attribute("shuffle_inert").as_bool();
    // Both lists are emptied first, so a state used before does not keep old entries.
    s.bonusCharges.clear();
    for (pugi::xml_node bonus : record.children("bonus")) s.bonusCharges.push_back(bonus.attribute("charge").as_int());
    s.chips.clear();
    for (pugi::xml_node chip : record.children("chip"))
        s.chips.push_back({chip.attribute("i").as_int(-1), chip.attribute("type").as_int(-1),
                           chip.attribute("special").as_bool(), chip.attribute("bonus").as_bool(),
                           chip.attribute("order").as_int(-1)});
}

}  // namespace

// "saves/player.xml" gives "saves/unfinished.xml". A name without a slash gives an empty path, for
// which the read, write and forget functions return 0 without touching a file.
std::string fUnfinishedLevelsPath(const std::string& playerFile) {
    const size_t slash = playerFile.find_last_of('/');
    if (playerFile.empty() || slash == std::string::npos) return {};
    return playerFile.substr(0, slash + 1) + "unfinished.xml";
}

// The document is saved raw, without added indentation or line breaks, and hashed. No document
// gives an empty signature.
std::string fLevelSignature(const pugi::xml_document* level) {
    if (!level) return {};
    std::ostringstream out;
    level->save(out, "", pugi::format_raw);
    // FNV-1a over the document as the game read it.
    uint64_t hash = 1469598103934665603ull;
    // The bytes are taken as unsigned so that values above 127 are not sign-extended into the
    // upper bits of the hash. The multiplication is meant to wrap at 64 bits, which unsigned
    // arithmetic defines.
    for (unsigned char c : out.str()) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing zero; short values are padded with zeros, so the text has
    // a fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The signature and the seed are not filled in here; the caller has to set them before the state
// is written, or fResumeFits will not match it to its level.
MAHJONG_RESUME_STATE fCaptureLevel(const MAHJONG_LAYOUT& board, const std::vector<MAHJONG_CHIP*>& dealt,
                                   int dealtSpecials, const MAHJONG_PLAYER& player) {
    MAHJONG_RESUME_STATE s;
    s.pack = board.packId;
    s.level = board.levelId;
    s.dealtChips = static_cast<int>(dealt.size());
    if (const MAHJONG_GAME_PANEL* panel = board.panel) {
        s.score = panel->score;
        s.multiplier = panel->multiplier;
        // Without a panel or its button the flag stays false, and without a panel the score and
        // multiplier keep their defaults.
        s.shuffleInert = panel->bonusButton && panel->bonusButton->state == KOR::BUTTON_INERT;
    }
    s.progress = board.multiplierProgress;
    s.highestMultiplier = board.highestMultiplier;
    s.elapsed = board.elapsedTime;
    s.moves = board.movesMade;
    for (const MAHJONG_BONUS& bonus : player.bonuses) s.bonusCharges.push_back(bonus.charge);
    int specialsLeft = 0;
    for (const MAHJONG_CHIP* chip : board.chips) {
        if (chip->bRemoved) continue;  // taken: flying off
        specialsLeft += chip->isspecial ? 1 : 0;
        s.chips.push_back(
            {fIndexOf(dealt, chip), chip->type, chip->isspecial, chip->isbonus, fIndexOf(board.dealOrder, chip)});
    }
    // Collected specials are worked out from what is left: 5 dealt and 2 still on the board give
    // 3. The floor of 0 covers a board holding more specials than were dealt.
    s.specialsCollected = std::max(0, dealtSpecials - specialsLeft);
    return s;
}

// Guards fRestoreLevel, which does not check the state itself. A state with no chips is refused,
// as there is nothing left to play.
bool fResumeFits(const MAHJONG_RESUME_STATE& state, const std::string& signature, int dealtChips) {
    if (state.signature != signature || state.dealtChips != dealtChips || state.chips.empty()) return false;
    // One flag per dealt chip catches an index listed twice. With 100 dealt chips the valid
    // indices are 0 to 99. The removal order is not checked.
    std::vector<bool> seen(static_cast<size_t>(dealtChips), false);
    for (const MAHJONG_RESUME_CHIP& c : state.chips) {
        if (c.index < 0 || c.index >= dealtChips || seen[static_cast<size_t>(c.index)] || c.type < 0 ||
            c.type >= TILE_TYPES)
            return false;
        seen[static_cast<size_t>(c.index)] = true;
    }
    return true;
}

// Expects a state that passed fResumeFits and a board just dealt, with all chips of dealt still
// alive. dealt must be a copy and not the board's own list, because chips are erased from the
// board during the walk.
void fRestoreLevel(const MAHJONG_RESUME_STATE& state, MAHJONG_LAYOUT& board, const std::vector<MAHJONG_CHIP*>& dealt,
                   MAHJONG_PLAYER& player) {
    // The map points into state.chips, which stays unchanged for the whole call.
    std::map<int, const MAHJONG_RESUME_CHIP*> kept;
    for (const MAHJONG_RESUME_CHIP& c : state.chips) kept[c.index] = &c;
    // Cleared before any chip is erased, so none of these pointers is left on a chip that is gone.
    board.hovered = board.selected = board.hintFirst = board.hintSecond = nullptr;
    std::vector<std::pair<int, MAHJONG_CHIP*>> order;
    for (size_t i = 0; i < dealt.size(); ++i) {
        MAHJONG_CHIP* chip = dealt[i];
        const auto it = kept.find(static_cast<int>(i));
        if (it == kept.end()) {
            board.fEraseChip(chip);
            continue;
        }
        chip->type = it->second->type;
        chip->isspecial = it->second->special;
        chip->isbonus = it->second->bonus;
        // Chips saved with order -1 were not in the deal's sequence and stay out of it.
        if (it->second->order >= 0) order.emplace_back(it->second->order, chip);
    }
    // Sorting by the saved position rebuilds the sequence and closes the gaps of taken tiles:
    // saved orders 0, 3 and 5 end up at places 0, 1 and 2.
    std::sort(order.begin(), order.end());
    board.dealOrder.clear();
    for (const auto& entry : order) board.dealOrder.push_back(entry.second);
    // The recounts come after the removals and the new faces, because free tiles and matching
    // pairs depend on both.
    board.fUpdateFreeFlags();
    board.CalcAvailableMoves();
    board.fIsLevelWon();  // recounts the special tiles left
    board.multiplierProgress = state.progress;
    board.highestMultiplier = state.highestMultiplier;
    board.elapsedTime = state.elapsed;
    board.movesMade = state.moves;
    // Charges are paired by position as far as both lists reach, so a bonus without a saved charge
    // keeps its own. A saved 12 against a maximum of 10 becomes 10.
    for (size_t i = 0; i < player.bonuses.size() && i < state.bonusCharges.size(); ++i)
        player.bonuses[i].charge = std::clamp(state.bonusCharges[i], 0, player.bonuses[i].maxCharge);
    if (MAHJONG_GAME_PANEL* panel = board.panel) {
        panel->fSetScore(state.score);
        panel->fSetMultiplier(state.multiplier);
        if (state.shuffleInert) panel->bonusButton->fSetState(KOR::BUTTON_INERT);
    }
}

// The old record is removed and the new one appended at the end, so a level does not gather
// several records for one player.
int fWriteUnfinishedLevel(const std::string& path, const std::string& playerName, const MAHJONG_RESUME_STATE& state) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    if (!fReadForUpdate(path, doc)) return 0;
    pugi::xml_node root = doc.child("unfinished");
    if (!root) root = doc.append_child("unfinished");
    if (pugi::xml_node old = fFindRecord(doc, playerName, state.pack, state.level)) root.remove_child(old);
    pugi::xml_node record = root.append_child("level");
    record.append_attribute("player").set_value(playerName.c_str());
    record.append_attribute("pack").set_value(state.pack);
    record.append_attribute("level").set_value(state.level);
    fWriteState(record, state);
    return fWriteDocument(path, doc);
}

// state is filled only when the result is 1; otherwise it is left as the caller passed it.
int fReadUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level,
                         MAHJONG_RESUME_STATE& state) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    const int read = fReadSavedXml(path, kRoots, doc, result);
    if (read < 0) {
        const std::string aside = KOR::fPlatformMoveAside(path, ".damaged");
        KOR::fLog("unfinished levels: " + path + " cannot be read (" + result.description() + ")" +
                  (aside.empty() ? ", and cannot be moved aside" : ", kept as " + aside) + "; the level starts afresh");
        return -1;
    }
    const pugi::xml_node record = fFindRecord(doc, playerName, pack, level);
    if (!record) return 0;
    fReadState(record, state);
    return 1;
}

// A file that cannot be read counts as having no record and is left in place, unlike in the read
// and write functions.
int fForgetUnfinishedLevel(const std::string& path, const std::string& playerName, int pack, int level) {
    if (path.empty()) return 0;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    if (fReadSavedXml(path, kRoots, doc, result) != 1) return 0;
    pugi::xml_node record = fFindRecord(doc, playerName, pack, level);
    if (!record) return 0;
    doc.child("unfinished").remove_child(record);
    // -1 means the record was found but the file could not be rewritten, so it is still there on
    // disk.
    return fWriteDocument(path, doc) ? 1 : -1;
}

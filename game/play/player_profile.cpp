#include "game/play/player_profile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/resources/file_system.h"
#include "game/play/save_notices.h"
#include "game/play/store_catalogue.h"
#include "game/play/studio.h"

using namespace KOR;

namespace {

const char* const BONUS_NAMES[4] = {"allclickable", "tosschips", "deleteany", "showspec"};
const char* const ABILITY_NAMES[4] = {"startmult", "xpmult", "fadeunable", "tip"};

// What a save starts from when the file on disk turned out to be unreadable: the career tables of
// default_player.xml must survive, or the packs screen would find no ranks.
pugi::xml_document& fRememberedDefaults() {
    static pugi::xml_document defaults;
    return defaults;
}

// Booleans are true only for the exact text "true".
bool fReadBool(const pugi::xml_node& node, const char* attribute) {
    return std::strcmp(node.attribute(attribute).value(), "true") == 0;
}

// Real numbers are written with as many digits as a float holds, so they read back unchanged.
std::string fRealText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A real number truncated to an int; values beyond the int range saturate and NaN reads as 0.
int fTruncated(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// A count or an index read from the file, within what the game can use: the screens index their
// tables with it and draw one picture per slot, so a damaged or edited file must not send them
// outside or make them draw for ever. A value outside is replaced by `instead`, with a line.
int fInRange(int value, int lowest, int highest, const char* attribute, int instead) {
    if (value >= lowest && value <= highest) return value;
    fLogf("player.xml: %s %d is not %d..%d, %d is used", attribute, value, lowest, highest, instead);
    return instead;
}

// The nearest value within lowest..highest.
int fClamped(int value, int lowest, int highest, const char* attribute) {
    return fInRange(value, lowest, highest, attribute, std::clamp(value, lowest, highest));
}

// A name as the game keeps it: valid UTF-8 without control characters. A name edited by hand is
// converted once on load, and the file's entry is found again under the converted name.
std::string fCleanName(const char* raw) {
    std::u16string clean;
    for (char16_t c : fToUtf16(raw))
        if (c >= 0x20 && c != 0x7F) clean += c;
    return fToUtf8(clean);
}

pugi::xml_node fFindPlayer(const pugi::xml_document& doc, const std::string& utf8Name) {
    const std::string wanted = fCleanName(utf8Name.c_str());
    for (pugi::xml_node player : doc.children("player"))
        if (wanted == fCleanName(player.attribute("name").value())) return player;
    return {};
}

// The top-level elements every player.xml carries besides its players, in file order.
const char* const CAREER_TABLES[] = {"lastplayer", "ranks", "packs"};

}  // namespace

bool fHasCareerTables(const pugi::xml_document& doc) {
    for (const char* name : CAREER_TABLES)
        if (!doc.child(name)) return false;
    return true;
}

bool fCompleteCareerTables(pugi::xml_document& doc) {
    const pugi::xml_document& defaults = fRememberedDefaults();
    pugi::xml_node before = doc.first_child();
    for (const char* name : CAREER_TABLES) {
        if (pugi::xml_node present = doc.child(name)) {
            before = present.next_sibling();
            continue;
        }
        pugi::xml_node table = defaults.child(name);
        if (!table) return false;
        before = before ? doc.insert_copy_before(table, before).next_sibling() : doc.append_copy(table).next_sibling();
        fLog(std::string("player.xml has no ") + name + ": taken from default_player.xml");
    }
    return true;
}

namespace {

// An amount read from the file, within the range the game keeps.
int fAmount(double value) {
    return fTruncated(std::clamp(value, 0.0, static_cast<double>(MAHJONG_PLAYER::MAX_AMOUNT)));
}

// The profile keeps one record per id in id order, whatever the file holds: read(node, id) is called
// for the first record of each known id, records of unknown ids are left out, and an id the file
// lacks keeps its default.
template <typename READ>
void fForEachRecord(pugi::xml_node list, const char* element, int count, READ read) {
    for (pugi::xml_node node : list.children(element)) {
        const int id = node.attribute("id").as_int();
        if (id < 1 || id > count) {
            fLogf("player.xml: %s id %d is unknown and left out", element, id);
            continue;
        }
        if (node == list.find_child_by_attribute(element, "id", node.attribute("id").value())) read(node, id);
    }
}

void fSetText(pugi::xml_node node, const char* attribute, const std::string& value) {
    node.append_attribute(attribute).set_value(value.c_str());
}

void fSetInt(pugi::xml_node node, const char* attribute, int value) {
    node.append_attribute(attribute).set_value(value);
}

void fSetBool(pugi::xml_node node, const char* attribute, bool value) {
    node.append_attribute(attribute).set_value(value ? "true" : "false");
}

// The player element's plain attributes after "name", in the order the file holds them, each with
// its field and its default. Reset, load and save all walk this one list.
using PLAYER = MAHJONG_PLAYER;
enum FIELD_KIND {
    WHOLE,        // an int
    AMOUNT,       // an int stored as a real number, truncated and kept within 0..MAX_AMOUNT
    REAL_AMOUNT,  // a float kept within 0..MAX_AMOUNT
    LAST_PACK,    // an int that must name a pack
    LAST_LEVEL,   // an int that must name a level
    SLOTS,        // an int: the slots of a kind the player owns, 1..STORE_TOP_SLOTS
    VOLUME,       // a float 0..1
    REAL,         // a float
    FLAG,         // a bool: true only for the text "true"
    TEXT,         // a text; an absent attribute reads as the default
};
struct FIELD {
    const char* attribute;
    FIELD_KIND kind;
    int PLAYER::*whole = nullptr;
    float PLAYER::*real = nullptr;
    bool PLAYER::*flag = nullptr;
    std::string PLAYER::*text = nullptr;
    float byDefault = 0.0f;  // whole, real and flag fields (non-zero is true)
    const char* textDefault = "";
};
FIELD fWhole(const char* attribute, int PLAYER::*field, int byDefault, FIELD_KIND kind = WHOLE) {
    return {attribute, kind, field, nullptr, nullptr, nullptr, static_cast<float>(byDefault)};
}
FIELD fReal(const char* attribute, float PLAYER::*field, float byDefault, FIELD_KIND kind = REAL) {
    return {attribute, kind, nullptr, field, nullptr, nullptr, byDefault};
}
FIELD fFlag(const char* attribute, bool PLAYER::*field, bool byDefault) {
    return {attribute, FLAG, nullptr, nullptr, field, nullptr, byDefault ? 1.0f : 0.0f};
}
FIELD fText(const char* attribute, std::string PLAYER::*field, const char* byDefault) {
    return {attribute, TEXT, nullptr, nullptr, nullptr, field, 0.0f, byDefault};
}
const FIELD FIELDS[] = {
    fWhole("totalscore", &PLAYER::totalScore, 0, AMOUNT),
    fText("tileset", &PLAYER::tileSet, "2"),
    fWhole("money", &PLAYER::money, 0, AMOUNT),
    fReal("XP", &PLAYER::XP, 0.0f, REAL_AMOUNT),
    fWhole("rank", &PLAYER::rank, 0),
    fWhole("ability_slots", &PLAYER::abilitySlots, 1, SLOTS),
    fWhole("bonus_slots", &PLAYER::bonusSlots, 1, SLOTS),
    fWhole("totaltilesremoved", &PLAYER::tilesRemoved, 0, AMOUNT),
    fWhole("totalbonusused", &PLAYER::bonusesUsed, 0, AMOUNT),
    fFlag("custom_cursor", &PLAYER::customCursor, true),
    fFlag("full_screen", &PLAYER::fullScreen, true),
    fReal("sound_volume", &PLAYER::soundVolume, 0.5f, VOLUME),
    fReal("music_volume", &PLAYER::musicVolume, 0.5f, VOLUME),
    fFlag("seen_start_comics", &PLAYER::seenStartComics, false),
    fFlag("DoTilesShadowing", &PLAYER::tilesShadowing, false),
    fFlag("relaxed_play", &PLAYER::relaxedPlay, false),
    fFlag("high_contrast", &PLAYER::highContrast, false),
    fFlag("large_tiles", &PLAYER::largeTiles, false),
    fFlag("reduced_motion", &PLAYER::reducedMotion, false),
    fFlag("seen_end_comics", &PLAYER::seenEndComics, false),
    fFlag("tutorial_show", &PLAYER::tutorialShow, true),
    fFlag("show_shop_msg", &PLAYER::showShopMsg, true),
    fWhole("lastlevel", &PLAYER::lastLevel, 1, LAST_LEVEL),
    fWhole("lastpack", &PLAYER::lastPack, 1, LAST_PACK),
    fWhole("sessionscount", &PLAYER::sessions, 0),
    fText("language", &PLAYER::language, ""),
};

void fResetField(PLAYER& p, const FIELD& f) {
    switch (f.kind) {
    case REAL:
    case VOLUME:
    case REAL_AMOUNT: p.*f.real = f.byDefault; break;
    case FLAG: p.*f.flag = f.byDefault != 0.0f; break;
    case TEXT: p.*f.text = f.textDefault; break;
    default: p.*f.whole = static_cast<int>(f.byDefault); break;
    }
}

// Absent attributes read as empty text: 0, false, or a text field's default.
void fReadField(PLAYER& p, const FIELD& f, const pugi::xml_node& node) {
    const pugi::xml_attribute a = node.attribute(f.attribute);
    switch (f.kind) {
    case WHOLE: p.*f.whole = a.as_int(); break;
    case AMOUNT: p.*f.whole = fAmount(a.as_double()); break;
    case LAST_PACK: p.*f.whole = fInRange(a.as_int(), 1, PLAYER::PACKS, f.attribute, 1); break;
    case LAST_LEVEL: p.*f.whole = fInRange(a.as_int(), 1, PLAYER::LEVELS, f.attribute, 1); break;
    case SLOTS: p.*f.whole = fClamped(a.as_int(), 1, STORE_TOP_SLOTS, f.attribute); break;
    case REAL: p.*f.real = a.as_float(); break;
    case VOLUME: {
        const float value = a.as_float();
        const bool within = value >= 0.0f && value <= 1.0f;
        p.*f.real = within ? value : value == value ? std::clamp(value, 0.0f, 1.0f) : f.byDefault;
        if (!within)
            fLogf("player.xml: %s %g is not 0..1, %g is used", f.attribute, static_cast<double>(value),
                  static_cast<double>(p.*f.real));
        break;
    }
    case REAL_AMOUNT: {
        const double value = a.as_double();
        p.*f.real =
            value == value ? static_cast<float>(std::clamp(value, 0.0, static_cast<double>(PLAYER::MAX_AMOUNT))) : 0.0f;
        break;
    }
    case FLAG: p.*f.flag = fReadBool(node, f.attribute); break;
    case TEXT: p.*f.text = a ? a.value() : f.textDefault; break;
    }
}

void fWriteField(const PLAYER& p, const FIELD& f, pugi::xml_node node) {
    switch (f.kind) {
    case REAL:
    case VOLUME:
    case REAL_AMOUNT: fSetText(node, f.attribute, fRealText(p.*f.real)); break;
    case FLAG: fSetBool(node, f.attribute, p.*f.flag); break;
    case TEXT: fSetText(node, f.attribute, p.*f.text); break;
    default: fSetInt(node, f.attribute, p.*f.whole); break;
    }
}

}  // namespace

int fReadSavedXml(const std::string& path, const char* const* roots, pugi::xml_document& doc,
                  pugi::xml_parse_result& result) {
    doc.reset();
    result = pugi::xml_parse_result();
    unsigned char* bytes = nullptr;
    size_t size = 0;
    const int kind = fPlatformPathKind(path);
    if (kind == 0) {
        result.status = pugi::status_file_not_found;
        return 0;
    }
    if (kind != 1) {
        // A FIFO or a device would never give a document (reading one could wait for ever).
        fLog(path + " is not a regular file: it is not read, and nothing is saved over it");
        result.status = pugi::status_io_error;
        return -1;
    }
    if (fPlatformReadFile(path, bytes, size) != 1) {
        result.status = pugi::status_io_error;
        return -1;
    }
    const bool blank = std::all_of(bytes, bytes + size, [](unsigned char c) { return std::isspace(c); });
    result = doc.load_buffer(bytes, size);
    std::free(bytes);
    bool holds = false;
    for (const char* const* root = roots; *root && !holds; ++root) holds = doc.child(*root);
    if (result && holds) return 1;
    doc.reset();
    if (blank) return 0;
    // Parsed, but into something that is not this file's: kept aside like any other unreadable file.
    if (result) result.status = pugi::status_no_document_element;
    return -1;
}

int fReadPlayerFile(const std::string& path, pugi::xml_document& doc, pugi::xml_parse_result& result) {
    static const char* const PROFILE_ROOTS[] = {"lastplayer", "ranks", "packs", "player", nullptr};
    return fReadSavedXml(path, PROFILE_ROOTS, doc, result);
}

MAHJONG_PLAYER::MAHJONG_PLAYER() { fReset(std::u16string()); }

MAHJONG_PLAYER::MAHJONG_PLAYER(const std::string& path, const std::u16string& playerName) {
    fReset(std::u16string());
    if (!playerName.empty()) {
        fLoad(playerName, path);
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    fReadPlayerFile(path, doc, result);
    fLoad(fToUtf16(fCleanName(doc.child("lastplayer").attribute("lpname").value())), path);
}

void MAHJONG_PLAYER::fReset(const std::u16string& newName) {
    name = newName;
    for (const FIELD& field : FIELDS) fResetField(*this, field);
    bonuses.clear();
    abilities.clear();
    for (int id = 1; id <= MAHJONG_BONUS_COUNT; ++id) bonuses.push_back({id, 0, 0, id == BONUS_SHUFFLE ? 1 : 0, 0});
    for (int id = 1; id <= MAHJONG_ABILITY_COUNT; ++id) abilities.push_back({id, id == ABILITY_FADE_UNABLE ? 1 : 0, 0});
    for (int i = 0; i < 3; ++i) bonusSlot[i] = abilitySlot[i] = 0;
    for (int& owned : packs) owned = 0;
    trophies.clear();
    for (auto& pack : levels)
        for (int& result : pack) result = -1;
    for (auto& pack : levelRecords)
        for (MAHJONG_RECORD& record : pack) record = MAHJONG_RECORD();
    layoutRecords.clear();
    daily = MAHJONG_DAILY();
}

std::string MAHJONG_PLAYER::fNameUtf8() const { return fCleanName(fToUtf8(name).c_str()); }

int MAHJONG_PLAYER::fLoad(const std::u16string& playerName, const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    fReadPlayerFile(path, doc, result);
    fLog(path + " --- " + result.description());
    filePath = path;
    fLog("filepath - " + path);

    const std::string utf8Name = fToUtf8(playerName);
    pugi::xml_node player = fFindPlayer(doc, utf8Name);
    if (!player) {
        fLog("player " + utf8Name + " not found");
        player = doc.child("player");
        if (!player) {
            fReset(std::u16string());
            return 0;
        }
    }

    fReset(fToUtf16(fCleanName(player.attribute("name").value())));
    for (const FIELD& field : FIELDS) fReadField(*this, field, player);

    pugi::xml_node bonusList = player.child("bonuses");
    pugi::xml_node abilityList = player.child("abilities");
    // The rank indexes the career's rank table, which the same file carries.
    const auto ranks = doc.child("ranks").children("rank");
    rank = fClamped(rank, 0, std::max(0, static_cast<int>(std::distance(ranks.begin(), ranks.end())) - 1), "rank");
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        bonusSlot[i] = fInRange(bonusList.attribute(slot.c_str()).as_int(), 0, MAHJONG_BONUS_COUNT,
                                ("bonus " + slot).c_str(), 0);
        abilitySlot[i] = fInRange(abilityList.attribute(slot.c_str()).as_int(), 0, MAHJONG_ABILITY_COUNT,
                                  ("ability " + slot).c_str(), 0);
    }
    // The charge a bonus needs is set from its id and improvement at every game start.
    fForEachRecord(bonusList, "bonus", MAHJONG_BONUS_COUNT, [this](pugi::xml_node node, int id) {
        MAHJONG_BONUS& record = bonuses[id - 1];
        record.maxCharge = std::max(0, node.attribute("recover").as_int());
        record.charge = record.maxCharge;
        record.improvement = fClamped(node.attribute("impr").as_int(), 0, STORE_TOP_IMPROVEMENT, "bonus impr");
        record.recover = fClamped(node.attribute("set").as_int(), 0, 1, "bonus set");
    });
    fForEachRecord(abilityList, "ability", MAHJONG_ABILITY_COUNT, [this](pugi::xml_node node, int id) {
        MAHJONG_ABILITY& record = abilities[id - 1];
        record.improvement = fClamped(node.attribute("impr").as_int(), 0, STORE_TOP_IMPROVEMENT, "ability impr");
        record.set = fClamped(node.attribute("set").as_int(), 0, 1, "ability set");
    });

    pugi::xml_node trophyList = player.child("trophies");
    for (int k = 1; k <= 99; ++k)
        if (trophyList.attribute(("id" + std::to_string(k)).c_str())) trophies.push_back(k);

    pugi::xml_node levelList = player.child("levels");
    for (int pack = 1; pack <= PACKS; ++pack)
        for (int level = 1; level <= LEVELS; ++level) {
            const std::string key = "lvl" + std::to_string(pack) + std::to_string(level);
            const pugi::xml_attribute result = levelList.attribute(key.c_str());
            // -1 not completed, else the stars won.
            levels[pack - 1][level - 1] = result ? fClamped(result.as_int(), -1, 3, key.c_str()) : -1;
        }

    pugi::xml_node packList = player.child("packs");
    for (int pack = 1; pack <= PACKS; ++pack)
        packs[pack - 1] = packList.attribute(("id" + std::to_string(pack)).c_str()) ? 1 : 0;

    fReadPlayerRecords(*this, player);

    // The shuffle and the automatic hint always sit in the first slots, whatever the file says.
    bonusSlot[0] = BONUS_SHUFFLE;
    abilitySlot[0] = ABILITY_FADE_UNABLE;
    return 1;
}

void MAHJONG_PLAYER::fWritePlayer(void* playerNode) const {
    pugi::xml_node player = *static_cast<pugi::xml_node*>(playerNode);
    fSetText(player, "name", fNameUtf8());
    for (const FIELD& field : FIELDS) fWriteField(*this, field, player);

    pugi::xml_node bonusList = player.append_child("bonuses");
    pugi::xml_node abilityList = player.append_child("abilities");
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        fSetInt(bonusList, slot.c_str(), bonusSlot[i]);
        fSetInt(abilityList, slot.c_str(), abilitySlot[i]);
    }
    for (const MAHJONG_BONUS& bonus : bonuses) {
        const int id = bonus.id;
        pugi::xml_node node = bonusList.append_child("bonus");
        fSetText(node, "name", BONUS_NAMES[id - 1]);
        fSetInt(node, "id", id);
        fSetInt(node, "recover", bonus.maxCharge);
        fSetInt(node, "impr", bonus.improvement);
        fSetInt(node, "set", bonus.recover);
    }
    for (const MAHJONG_ABILITY& ability : abilities) {
        const int id = ability.id;
        pugi::xml_node node = abilityList.append_child("ability");
        fSetText(node, "name", ABILITY_NAMES[id - 1]);
        fSetInt(node, "id", id);
        fSetInt(node, "impr", ability.improvement);
        fSetInt(node, "set", ability.set);
    }

    // A trophy earned twice by mistake must not become a duplicate attribute, which no XML reader
    // accepts.
    pugi::xml_node trophyList = player.append_child("trophies");
    for (int id : trophies) {
        const std::string key = "id" + std::to_string(id);
        if (!trophyList.attribute(key.c_str())) fSetText(trophyList, key.c_str(), "");
    }
    pugi::xml_node packList = player.append_child("packs");
    for (int pack = 1; pack <= PACKS; ++pack)
        if (packs[pack - 1]) fSetText(packList, ("id" + std::to_string(pack)).c_str(), "");
    pugi::xml_node levelList = player.append_child("levels");
    for (int pack = 1; pack <= PACKS; ++pack)
        for (int level = 1; level <= LEVELS; ++level)
            if (levels[pack - 1][level - 1] != -1)
                fSetInt(levelList, ("lvl" + std::to_string(pack) + std::to_string(level)).c_str(),
                        levels[pack - 1][level - 1]);
    fWritePlayerRecords(*this, player);
}

int MAHJONG_PLAYER::fSave(const std::string& path) {
    if (!path.empty() && filePath.empty()) filePath = path;
    const std::string& target = path.empty() ? filePath : path;
    pugi::xml_document doc;
    std::string why;
    if (!fReadPlayerFileForUpdate(target, doc, &why)) {
        fSaveNotices().fSaveFailed(target, why);
        return 0;
    }

    fCompleteCareerTables(doc);
    const std::string utf8Name = fNameUtf8();
    // The player keeps its place among the others: the list shows the file's order.
    pugi::xml_node old = fFindPlayer(doc, utf8Name);
    pugi::xml_node player = old ? doc.insert_child_before("player", old) : doc.append_child("player");
    if (old) doc.remove_child(old);
    if (pugi::xml_node last = doc.child("lastplayer")) {
        pugi::xml_attribute lpname = last.attribute("lpname");
        if (!lpname) lpname = last.append_attribute("lpname");
        lpname.set_value(utf8Name.c_str());
    }
    fWritePlayer(&player);
    return fWritePlayerFile(target, doc);
}

void MAHJONG_PLAYER::fAddClamped(int& field, int amount) {
    field =
        static_cast<int>(std::clamp(static_cast<long long>(field) + amount, 0LL, static_cast<long long>(MAX_AMOUNT)));
}

void MAHJONG_PLAYER::fSetMaxCharges() {
    // Charges needed per bonus id (rows) at improvement 4, 3, 2 and any other level (columns).
    static const int table[4][4] = {{10, 12, 13, 15}, {4, 6, 8, 10}, {1, 2, 3, 4}, {2, 4, 6, 8}};
    for (MAHJONG_BONUS& bonus : bonuses) {
        if (bonus.id >= 1 && bonus.id <= 4) {
            int column = bonus.improvement == 4 ? 0 : bonus.improvement == 3 ? 1 : bonus.improvement == 2 ? 2 : 3;
            bonus.maxCharge = table[bonus.id - 1][column];
        }
        fLogf("bonus id==%d rec = %d", bonus.id, bonus.maxCharge);
    }
}

std::string fPlayerFilePath() {
    const char* documents = fGetFileSystem()->fGetUserFolder();
    if (!documents) return {};
    return std::string(documents) + "/" + MAHJONG_STUDIO_NAME + "/" + MAHJONG_GAME_NAME + "/player.xml";
}

std::string fDesignerLevelsFolder() {
    const char* documents = fGetFileSystem()->fGetUserFolder();
    if (!documents) return {};
    return std::string(documents) + "/" + MAHJONG_STUDIO_NAME + "/" + MAHJONG_GAME_NAME + "/levels";
}

int fReadPlayerFileForUpdate(const std::string& path, pugi::xml_document& doc, std::string* why) {
    if (path.empty()) {
        const std::string reason = "there is no documents folder to keep it in (" + fDocumentsFolderTrouble() + ")";
        fLog("player.xml cannot be saved: " + reason);
        if (why) *why = reason;
        return 0;
    }
    pugi::xml_parse_result result;
    if (fReadPlayerFile(path, doc, result) >= 0) return 1;
    // Writing over a file we cannot read would destroy every profile in it for good; keep it for
    // the player (or support) to mend, and carry on from the default tables. What is not a regular
    // file is left alone.
    const std::string aside = fPlatformMoveAside(path, ".unreadable");
    if (aside.empty()) {
        const std::string reason = fPlatformPathKind(path) != 1 ? "it is not a regular file"
                                                                 : "it cannot be read and cannot be moved aside";
        fLog("player.xml cannot be read (" + std::string(result.description()) + ") and cannot be moved aside: " +
             path + " is left untouched");
        if (why) *why = path + ": " + reason;
        return 0;
    }
    fLog("player.xml cannot be read (" + std::string(result.description()) + "), kept as " + aside);
    fSaveNotices().fSetAside(aside);
    doc.reset(fRememberedDefaults());
    return 1;
}

int fWritePlayerFile(const std::string& path, const pugi::xml_document& doc, std::string* why) {
    std::string reason;
    if (!fHasCareerTables(doc)) {
        // Without the ranks and packs the career cannot go on, and nothing would bring them back.
        reason = "the career tables are missing and default_player.xml is not available";
    } else {
        std::ostringstream out;
        doc.save(out, "\t");
        const std::string bytes = out.str();
        if (fPlatformWriteFileAtomic(path, bytes.data(), bytes.size(), &reason)) return 1;
    }
    fLog("PUGII -- FAILED to SAVE file at path " + path + " (" + reason + ")");
    fSaveNotices().fSaveFailed(path, reason);
    if (why) *why = reason;
    return 0;
}

int fCheckPlayerFile(const std::string& path, const pugi::xml_document* defaults) {
    if (defaults) fRememberedDefaults().reset(*defaults);
    pugi::xml_document existing;
    pugi::xml_parse_result result;
    int state = path.empty() ? 0 : fReadPlayerFile(path, existing, result);
    if (state == 1) {
        fLog("File exists");
        // A file saved while the configuration pack was missing lacks the career tables: they are
        // repaired from default_player.xml as soon as it is there.
        if (!fHasCareerTables(existing) && fCompleteCareerTables(existing)) fWritePlayerFile(path, existing);
        return 1;
    }
    // Whatever stops the first file from being written stops every later save: the player is asked
    // whether to play on without saving.
    std::string why;
    if ((path.empty() || state == -1) && !fReadPlayerFileForUpdate(path, existing, &why)) {
        fSaveNotices().fCannotSave(path, why);
        return 0;
    }

    // The folders first (the file itself does not exist yet, so the preparation cannot open it);
    // the file is then written whole, and only a write that happened is reported.
    fGetFileSystem()->fPrepareFile(path);
    if (!fWritePlayerFile(path, fRememberedDefaults(), &why)) {
        fSaveNotices().fCannotSave(path, why);
        return 0;
    }
    fLog("FILESYS CREATED FILE AT PATH " + path);
    fLog("PUGII -- SAVED file at path " + path);
    return 1;
}

std::vector<std::string> fListPlayers(const std::string& path) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    fReadPlayerFile(path, doc, result);
    for (pugi::xml_node player : doc.children("player")) names.push_back(fCleanName(player.attribute("name").value()));
    return names;
}

bool fPlayerExists(const std::string& path, const std::u16string& playerName) {
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    fReadPlayerFile(path, doc, result);
    return static_cast<bool>(fFindPlayer(doc, fToUtf8(playerName)));
}

int fDeletePlayer(const std::string& path, const std::u16string& playerName) {
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    if (fReadPlayerFile(path, doc, result) != 1) {
        fLog("xml doc is NULL!");
        return -1;
    }
    pugi::xml_node player = fFindPlayer(doc, fToUtf8(playerName));
    if (!player) return 0;
    doc.remove_child(player);
    fCompleteCareerTables(doc);
    return fWritePlayerFile(path, doc) ? 1 : -1;
}

int fSetLastPlayer(const std::string& path, const std::u16string& playerName) {
    pugi::xml_document doc;
    std::string why;
    if (!fReadPlayerFileForUpdate(path, doc, &why)) {
        fSaveNotices().fSaveFailed(path, why);
        return 0;
    }
    fCompleteCareerTables(doc);
    pugi::xml_node last = doc.child("lastplayer");
    if (!last) last = doc.prepend_child("lastplayer");
    pugi::xml_attribute lpname = last.attribute("lpname");
    if (!lpname) lpname = last.append_attribute("lpname");
    lpname.set_value(fToUtf8(playerName).c_str());
    return fWritePlayerFile(path, doc);
}

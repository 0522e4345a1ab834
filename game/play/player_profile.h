#pragma once
// The player profile: one player's career, purchases and options, and the player.xml file that keeps
// every profile of the machine's user together with the career tables (ranks, packs) copied from
// default_player.xml on first run. The file is the only lasting store: it is read afresh for every
// list, selection and save, and written whole through a temporary file renamed over the old one, so
// a crash or a failed write never loses it. A file that cannot be parsed is kept aside under a new
// name before anything replaces it.
#include <map>
#include <string>
#include <vector>

#include "game/play/bonus_ids.h"
#include "game/play/daily.h"
#include "game/play/records.h"

namespace pugi {
class xml_document;
class xml_node;
struct xml_parse_result;
}  // namespace pugi

struct MAHJONG_BONUS {
    int id = 0;           // a MAHJONG_BONUS_ID
    int maxCharge = 0;    // "recover" in the file
    int charge = 0;       // starts at the maximum charge
    int improvement = 0;  // "impr"
    int recover = 0;      // "set": the bonus refills from bonus tiles
};

struct MAHJONG_ABILITY {
    int id = 0;           // a MAHJONG_ABILITY_ID
    int improvement = 0;  // "impr"
    int set = 0;
};

class MAHJONG_PLAYER {
public:
    static constexpr int PACKS = 6;
    static constexpr int LEVELS = 20;
    // The largest money, score, experience or count a profile keeps: larger values read from the
    // file are clamped to it and additions stop there, so no total can wrap round.
    static constexpr int MAX_AMOUNT = 999999999;
    // Adds amount to a money, score or count field, staying within 0..MAX_AMOUNT.
    static void fAddClamped(int& field, int amount);

    // The defaults with an empty name.
    MAHJONG_PLAYER();
    // Loads the player of that name from the file at path; an empty name loads the file's last
    // player ("lpname" of lastplayer).
    MAHJONG_PLAYER(const std::string& path, const std::u16string& name);

    // Every field back to its default, with the given name; the remembered path is kept.
    void fReset(const std::u16string& newName);
    // Reads the player of that name (or the first player) from the file; 1 when a player element
    // was read, 0 when the file holds none (the profile is then the defaults with an empty name).
    int fLoad(const std::u16string& playerName, const std::string& path);
    // Replaces this player's element (the first one with its name) in the file, or appends it, and
    // points lastplayer at it. An empty path means the remembered one. 1 saved, 0 failed (logged;
    // the old file stays as it was).
    int fSave(const std::string& path = std::string());
    // Sets every bonus's maximum charge from its id and improvement level, logging each.
    void fSetMaxCharges();

    // The record of a bonus or ability id; every profile holds one of each, in id order.
    MAHJONG_BONUS& fBonus(MAHJONG_BONUS_ID id) { return bonuses[id - 1]; }
    const MAHJONG_BONUS& fBonus(MAHJONG_BONUS_ID id) const { return bonuses[id - 1]; }
    MAHJONG_ABILITY& fAbility(MAHJONG_ABILITY_ID id) { return abilities[id - 1]; }
    const MAHJONG_ABILITY& fAbility(MAHJONG_ABILITY_ID id) const { return abilities[id - 1]; }

    // The UTF-8 form of the name, as the file stores and compares it: without control characters.
    std::string fNameUtf8() const;

    std::u16string name;
    std::string filePath;  // the file the profile was loaded from
    int totalScore = 0;
    int money = 0;
    float XP = 0.0f;
    int rank = 0;
    int tilesRemoved = 0;
    int bonusesUsed = 0;
    int abilitySlots = 1;
    int bonusSlots = 1;
    int lastPack = 1;
    int lastLevel = 1;
    float soundVolume = 0.5f;
    float musicVolume = 0.5f;
    bool customCursor = true;
    bool fullScreen = true;
    bool seenStartComics = false;
    bool seenEndComics = false;
    bool tutorialShow = true;
    bool showShopMsg = true;
    bool tilesShadowing = false;
    bool relaxedPlay = false;    // a stuck board is dealt again for free, for one star at most
    bool highContrast = false;   // free tiles bright, blocked tiles clearly dim
    bool largeTiles = false;     // the board enlarged to the window where the level leaves room
    bool reducedMotion = false;  // flights, slides and fades shortened, no shaking
    std::string tileSet = "2";
    std::string language;  // the code of the language chosen in the options; empty: the system's
    std::vector<MAHJONG_BONUS> bonuses;
    std::vector<MAHJONG_ABILITY> abilities;
    int bonusSlot[3] = {};    // bonus ids, 0 = empty
    int abilitySlot[3] = {};  // ability ids, 0 = empty
    int packs[PACKS] = {};    // 1 when owned
    std::vector<int> trophies;
    int levels[PACKS][LEVELS];  // -1 not completed yet
    int sessions = 0;
    // Records (records.h): of each career level, and of each layout played in free play by its
    // entry's id (free_play.h), which the career never touches; and the daily deal's history.
    MAHJONG_RECORD levelRecords[PACKS][LEVELS];
    std::map<std::string, MAHJONG_RECORD> layoutRecords;
    MAHJONG_DAILY daily;

private:
    void fWritePlayer(void* playerNode) const;  // pugi::xml_node, kept out of the header
};

// "<documents folder>/Quillwork/Amberfall/player.xml"; empty when there is no documents folder.
std::string fPlayerFilePath();
// Beside it, the levels folder: the level editor's files and the layouts free play finds there
// ("<documents folder>/Quillwork/Amberfall/levels"); empty when there is no documents folder.
std::string fDesignerLevelsFolder();

// Makes sure the file at path exists and holds a readable document: a missing file, or one that
// cannot be parsed (kept aside first), is written from defaults. Returns 1 when the file is usable;
// 0 when nothing can be saved there (no documents folder, a folder that cannot be made or written,
// a full disk, player.xml not a regular file), which is noted for the player as a question.
int fCheckPlayerFile(const std::string& path, const pugi::xml_document* defaults);
// The first loading step of the game manager: prepares player.xml from the resource loader's
// default_player.xml and loads the last player into current.
void CheckPlayer(MAHJONG_PLAYER& current);

// The players' names in file order (UTF-8); empty when the file cannot be read.
std::vector<std::string> fListPlayers(const std::string& path);
// True when the file holds a player of that name.
bool fPlayerExists(const std::string& path, const std::u16string& playerName);
// Removes the first player of that name and saves; 1 removed, 0 no such player, -1 the file cannot
// be read or written (logged).
int fDeletePlayer(const std::string& path, const std::u16string& playerName);
// Sets "lpname" of lastplayer and saves; 1 saved, 0 failed.
int fSetLastPlayer(const std::string& path, const std::u16string& playerName);

// Reads the file for a change that will be written back. A file that cannot be parsed is moved
// aside (logged, and noted for the player) and doc starts from the defaults fCheckPlayerFile last
// saw; a missing file leaves doc empty. 1 doc may be written, 0 it must not (no path, or the file
// cannot be moved aside: not a regular file); why then says so.
int fReadPlayerFileForUpdate(const std::string& path, pugi::xml_document& doc, std::string* why = nullptr);
// Reads a file the game saved, changing nothing: 1 parsed, 0 nothing to lose (missing, empty or
// blank), -1 unreadable: anything that does not parse whole into a document with one of the
// top-level elements `roots` (a list ending in null) names, whatever the parser made of it. doc is
// empty unless parsed.
int fReadSavedXml(const std::string& path, const char* const* roots, pugi::xml_document& doc,
                  pugi::xml_parse_result& result);
// fReadSavedXml for a player.xml.
int fReadPlayerFile(const std::string& path, pugi::xml_document& doc, pugi::xml_parse_result& result);
// Writes doc with a tab as indentation through a temporary file renamed over path. 1 written, 0
// failed (logged with the reason, noted for the player, and given in why; the old file is
// untouched). A document without the career tables is never written.
int fWritePlayerFile(const std::string& path, const pugi::xml_document& doc, std::string* why = nullptr);
// True when doc holds the career tables every player.xml carries: lastplayer, ranks and packs.
bool fHasCareerTables(const pugi::xml_document& doc);
// Copies the career tables doc lacks from the default_player.xml fCheckPlayerFile last saw (each
// logged). False when the defaults lack one too.
bool fCompleteCareerTables(pugi::xml_document& doc);

// The records and the daily history of a player element (game/play/player_records.cpp): read with
// every count kept to the range the game can hold (a line for each value changed, a line for each
// record left out), written after the levels. A player element without them reads as none.
void fReadPlayerRecords(MAHJONG_PLAYER& player, const pugi::xml_node& element);
void fWritePlayerRecords(const MAHJONG_PLAYER& player, pugi::xml_node element);

// player.xml as any byte sequence: the start-up check (a file that cannot be parsed is set aside),
// the last player's load, a save and a reload. The saved player must be found again under its
// name, and the file must then parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <pugixml.hpp>

#include "fuzz/fuzz_support.h"
#include "game/play/player_profile.h"

namespace {

// The career tables a fresh player.xml starts from, as default_player.xml holds them in short.
const char* const DEFAULTS =
    "<lastplayer lpname=\"\"/><ranks><rank name=\"Candidate\" xp=\"0\"/><rank name=\"Novice\" xp=\"100\"/></ranks>"
    "<packs><pack id=\"1\" rank=\"0\"/><pack id=\"2\" rank=\"1\"/></packs>";
pugi::xml_document* gDefaults = nullptr;
std::string gFolder, gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    gDefaults = new pugi::xml_document;
    gDefaults->load_string(DEFAULTS);
    gFolder = fuzz::fScratchFolder() + "/profile";
    gPath = gFolder + "/player.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fEmptyFolder(fuzz::fScratchFolder());
    std::filesystem::create_directory(gFolder);
    fuzz::fWriteFile(gPath, data, size);

    if (fCheckPlayerFile(gPath, gDefaults) != 1) std::abort();
    MAHJONG_PLAYER player(gPath, std::u16string());
    const bool known = !player.name.empty();
    if (!known) player.fReset(u"Fuzz");
    const size_t players = fListPlayers(gPath).size();
    player.fSetMaxCharges();
    player.money += 1000;
    player.totalScore += 1000;
    player.levels[0][0] = 3;
    if (player.fSave() != 1) std::abort();

    // What was saved reads back: the name finds the player, and its progress is there; a player
    // read from the file replaced its own entry instead of adding a second one.
    if (!fPlayerExists(gPath, player.name)) std::abort();
    if (known && fListPlayers(gPath).size() != players) std::abort();
    MAHJONG_PLAYER again(gPath, player.name);
    if (again.name != player.name || again.money != player.money || again.levels[0][0] != 3) std::abort();
    fListPlayers(gPath);
    fSetLastPlayer(gPath, player.name);
    fDeletePlayer(gPath, player.name);
    return 0;
}

// The game manager's first loading step, apart from the profile code so that the profile can be used
// without the resource loader.
#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "game/play/player_profile.h"

using namespace KOR;

void CheckPlayer(MAHJONG_PLAYER& current) {
    fLog("MAHJONG_GAME_MANAGER::CheckPlayer()");
    const std::string path = fPlayerFilePath();
    const pugi::xml_document* defaults = gLoader ? gLoader->fLoadXml("default_player.xml") : nullptr;
    fCheckPlayerFile(path, defaults);
    current = MAHJONG_PLAYER(path, std::u16string());
}

#include "game/play/pack_keys.h"

#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"

int fReadPackKeys(const pugi::xml_document& document, MAHJONG_PACK_KEYS& keys) {
    int count = 0;
    for (pugi::xml_node pack : document.child("pack_keys").children("pack")) {
        keys.emplace(pack.attribute("name").value(), pack.attribute("password").value());
        ++count;
    }
    return count;
}

bool fLoadPackKeys(MAHJONG_PACK_KEYS& keys) {
    const std::string path = KOR::fGetFileSystem()->fGetBaseFolder() + "pack_keys.xml";
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (KOR::fPlatformReadFile(path, bytes, size) != 1) {
        KOR::fLog("Cant read pack keys " + path);
        return false;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(bytes, size);
    std::free(bytes);
    if (!parsed || fReadPackKeys(document, keys) == 0) {
        KOR::fLog("No pack keys in " + path);
        return false;
    }
    return true;
}

int fAddPasswordPack(const char* pack) {
    MAHJONG_PACK_KEYS keys;
    fLoadPackKeys(keys);
    auto found = keys.find(pack);
    if (found == keys.end() || found->second.empty()) {
        KOR::fLog(std::string("No password for pack ") + pack);
        return -1;
    }
    if (!KOR::gLoader)
        return -1;
    return KOR::gLoader->fAddPack(pack, found->second.c_str());
}

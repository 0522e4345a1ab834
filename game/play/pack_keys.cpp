/*
 * Registers password-protected archives with the global resource loader, taking each password from
 * pack_keys.xml. fAddGamePacks walks the start-up list and calls fAddPasswordPack for each entry,
 * which skips packs the loader already has, looks up the password, adds the pack and reads one
 * entry as proof. The loader must exist before that, or nothing can be added. Causes travel up as
 * text through the trouble argument and end in the sentence shown to the player.
 */
#include "game/play/pack_keys.h"

#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"

int fReadPackKeys(const pugi::xml_document& document, MAHJONG_PACK_KEYS& keys) {
    int count = 0;
    for (pugi::xml_node pack : document.child("pack_keys").children("pack")) {
        // emplace leaves an existing name alone, yet the count still rises: two elements with one
        // name return 2 and leave one key.
        keys.emplace(pack.attribute("name").value(), pack.attribute("password").value());
        ++count;
    }
    return count;
}

bool fLoadPackKeys(MAHJONG_PACK_KEYS& keys, std::string* trouble) {
    const std::string path = KOR::fGetFileSystem()->fGetBaseFolder() + "pack_keys.xml";
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (KOR::fPlatformReadFile(path, bytes, size) != 1) {
        KOR::fLog("Cant read pack keys " + path);
        if (trouble) *trouble = path + " is missing or cannot be read";
        return false;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(bytes, size);
    // load_buffer works on its own copy, so the bytes can be released before the document is used.
    std::free(bytes);
    // A file that parses but lists no pack is treated like a damaged one.
    if (!parsed || fReadPackKeys(document, keys) == 0) {
        KOR::fLog("No pack keys in " + path);
        if (trouble) *trouble = path + " is damaged: it lists no pack keys";
        return false;
    }
    return true;
}

namespace {

// Listing an archive needs no password, so a wrong one shows only when an entry is read: one entry
// is read (and dropped) now, so that the pack's trouble is found at start-up, not screens later.
bool fEntriesOpen(const KOR::KC_PACK& pack) {
    for (const auto& [name, record] : pack.records) {
        // Names ending in a slash are folders and have no content to prove a password with.
        if (name.empty() || name.back() == '/') continue;
        // The read goes into a copy, so the pack's own record is not the one handed to the file
        // system and released.
        KOR::KC_RESOURCE probe = record;
        KOR::KC_FILE_SYSTEM* files = KOR::fGetFileSystem();
        const bool read = files->fReadResource(&probe) == KOR::KC_FILE_SYSTEM::READ_OK;
        files->fFreeBytes(&probe);
        return read;
    }
    // An archive with no file entry proves nothing and counts as unusable.
    return false;
}

bool fRegistered(const char* pack) {
    for (const KOR::KC_PACK& each : KOR::gLoader->packs)
        if (each.name == pack) return true;
    return false;
}

}  // namespace

int fAddPasswordPack(const char* pack, std::string* trouble) {
    // The start-up proves the packs before the screens register them again.
    if (KOR::gLoader && fRegistered(pack)) return KOR::RESULT_ALREADY_ADDED;
    MAHJONG_PACK_KEYS keys;
    std::string why;
    if (!fLoadPackKeys(keys, &why)) {
        if (trouble) *trouble = why;
    }
    auto found = keys.find(pack);
    // After a failed load the map is empty, so this branch also ends that case; the reason already
    // given by fLoadPackKeys is kept.
    if (found == keys.end() || found->second.empty()) {
        KOR::fLog(std::string("No password for pack ") + pack);
        if (trouble && why.empty()) *trouble = std::string("pack_keys.xml has no password for ") + pack;
        return -1;
    }
    if (!KOR::gLoader) return -1;
    const int added = KOR::gLoader->fAddPack(pack, found->second.c_str());
    // Only a result of 1 means a new pack, and the check relies on the loader having put it at the
    // end of its list.
    if (added == 1 && !fEntriesOpen(KOR::gLoader->packs.back())) {
        KOR::fLog(std::string("Pack ") + pack + " cannot be used: its entries do not open with its password " +
                  "(wrong password in pack_keys.xml, or a damaged archive)");
        KOR::gLoader->packs.pop_back();  // a later registration tries again and finds the same cause
        if (trouble) *trouble = std::string("the pack ") + pack + " is damaged, or its password in pack_keys.xml is wrong";
        return -1;
    }
    if (added == -1 && trouble) {
        *trouble = KOR::fGetFileSystem()->fWhyUnlisted(KOR::fGetFileSystem()->fGetResourcesFolder() + pack, true);
    }
    return added;
}

std::string fAddGamePacks(const std::vector<MAHJONG_PACK_NEED>& packs) {
    for (const MAHJONG_PACK_NEED& need : packs) {
        std::string trouble;
        const int added = fAddPasswordPack(need.name, &trouble);
        if (added == 1 || added == KOR::RESULT_ALREADY_ADDED) continue;
        // Stops at the first required pack that fails; packs added before it stay registered.
        if (need.required) return "The game data \"" + std::string(need.name) + "\" cannot be used: " + trouble + ".";
        KOR::fLog(std::string("Pack ") + need.name + " is left out; the game runs without it");
    }
    return {};
}

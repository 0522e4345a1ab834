#pragma once
// The forged Resources folder for a suite without GL: while it lives the working folder is the one
// holding Resources/ and pack_keys.xml, and a fresh file system, resource loader and random
// generator are current (a file system learns its folders when it is made, so one an earlier
// suite made elsewhere would look for pack_keys.xml there); everything comes back as it was when
// it goes. fReady() is false (and the suite should stop with KC_PREREQUISITE_MISSING) when nothing
// has been forged.
#include <string>

#include "engine/core/random.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"

namespace KOR {

class KC_FORGED_FILES {
public:
    KC_FORGED_FILES();
    ~KC_FORGED_FILES();
    KC_FORGED_FILES(const KC_FORGED_FILES&) = delete;
    KC_FORGED_FILES& operator=(const KC_FORGED_FILES&) = delete;
    bool fReady() const { return ready; }

    KC_RESOURCE_LOADER loader;
    KC_RANDOM random{3};
    std::string resources = KOR_RESOURCES_DIR;

private:
    bool ready = false;
    std::string savedFolder;
    KC_FILE_SYSTEM* files = nullptr;
    KC_FILE_SYSTEM* savedFiles = nullptr;
    KC_RESOURCE_LOADER* savedLoader = nullptr;
    KC_RANDOM* savedRandom = nullptr;
};

}  // namespace KOR

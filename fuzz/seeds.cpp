// fuzz_seeds <build folder> <seeds folder>: takes the forged files out of the build's packs, through
// the game's own pack keys and resource loader, and files them as seed corpora, one folder per fuzz
// target. The pack target's seed is a small password pack written here with the fuzz password.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "fuzz/fuzz_support.h"
#include "game/play/pack_keys.h"
#include "game/play/calendar.h"
#include "game/play/player_profile.h"

namespace {

namespace fs = std::filesystem;

// Longer seeds only slow the fuzzer down: the music tracks and big pictures add nothing the
// short sounds and small pictures do not.
constexpr int MAX_SEED_BYTES = 96 * 1024;

struct SEED_RULE {
    const char* target;
    bool (*matches)(const std::string& name);
    int maxBytes = MAX_SEED_BYTES;
};

bool fEndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const SEED_RULE RULES[] = {
    {"level", [](const std::string& n) { return n.rfind("pk", 0) == 0 && fEndsWith(n, ".xml"); }},
    {"player", [](const std::string& n) { return n == "default_player.xml"; }},
    {"strings", [](const std::string& n) { return n == "strings.xml"; }},
    {"tuning",
     [](const std::string& n) {
         for (const char* name :
              {"consts.xml", "fx_params.xml", "balance.xml", "tiles.xml", "trophies.xml", "store_settings.xml"})
             if (n == name) return true;
         return false;
     }},
    {"font", [](const std::string& n) { return fEndsWith(n, ".fnt"); }},
    {"ogg", [](const std::string& n) { return fEndsWith(n, ".ogg"); }},
    // The intro clip is the only video, and a few hundred kilobytes.
    {"video", [](const std::string& n) { return fEndsWith(n, ".ogv"); }, 512 * 1024},
};

// What goes into the pack target's seed: a document, a font, a sound and a picture.
bool fPackSeedMember(const std::string& name) {
    return name == "consts.xml" || name == "regular_font.fnt" || name == "tile_select.ogg" || name == "pazz.png";
}

void fSave(const fs::path& path, const void* bytes, size_t size) {
    fs::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes, 1, size, file) != size || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <build folder> <seeds folder>\n");
        return 2;
    }
    const fs::path seeds = fs::absolute(argv[2]);
    fuzz::fQuietLog();
    if (!KOR::fSetCurrentFolder(argv[1])) {
        std::fprintf(stderr, "fuzz_seeds: no folder %s\n", argv[1]);
        return 1;
    }
    MAHJONG_PACK_KEYS keys;
    if (!fLoadPackKeys(keys)) {
        std::fprintf(stderr, "fuzz_seeds: no pack_keys.xml in %s (run scripts/build first)\n", argv[1]);
        return 1;
    }
    KOR::KC_RESOURCE_LOADER loader;
    KOR::KC_FILE_SYSTEM* files = KOR::fGetFileSystem();
    for (const auto& [pack, password] : keys) loader.fAddPack(pack.c_str(), password.c_str());

    int err = 0;
    fs::create_directories(seeds / "pack");
    zip_t* pack = zip_open((seeds / "pack" / "seed.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    std::vector<void*> held;  // libzip reads the members when the archive is closed
    int written = 0;
    for (KOR::KC_PACK& each : loader.packs)
        for (auto& [name, record] : each.records) {
            if (files->fReadResource(&record) != KOR::KC_FILE_SYSTEM::READ_OK) continue;
            const std::string flat = fs::path(name).filename().string();
            for (const SEED_RULE& rule : RULES)
                if (rule.matches(flat) && record.size <= rule.maxBytes) {
                    fSave(seeds / rule.target / flat, record.content, static_cast<size_t>(record.size));
                    ++written;
                }
            if (pack && fPackSeedMember(flat)) {
                void* copy = std::malloc(static_cast<size_t>(record.size) + 1);
                std::memcpy(copy, record.content, static_cast<size_t>(record.size));
                held.push_back(copy);
                zip_source_t* source = zip_source_buffer(pack, copy, static_cast<zip_uint64_t>(record.size), 0);
                zip_int64_t index = zip_file_add(pack, flat.c_str(), source, ZIP_FL_OVERWRITE);
                if (index >= 0)
                    zip_file_set_encryption(pack, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                            fuzz::PACK_PASSWORD);
            }
            files->fFreeBytes(&record);
        }
    if (!pack || zip_close(pack) != 0) {
        std::fprintf(stderr, "fuzz_seeds: cannot write the pack seed\n");
        return 1;
    }
    for (void* copy : held) std::free(copy);
    // A player.xml as the game leaves it after some play, beside the fresh one.
    if (const pugi::xml_document* defaults = loader.fLoadXml("default_player.xml")) {
        const std::string saved = (seeds / "player" / "player.xml").string();
        fCheckPlayerFile(saved, defaults);
        MAHJONG_PLAYER player(saved, u"");
        player.fReset(u"Seed \u0416");
        player.money = 1234;
        player.XP = 56.5f;
        player.trophies = {1, 9, 26};
        player.packs[0] = player.packs[1] = 1;
        player.levels[0][0] = 3;
        player.levels[1][19] = 1;
        player.levelRecords[0][0] = {3, 2, 95, 1200, 60};
        player.layoutRecords["career:pk1lv3"] = {1, 1, 80, 990, 41};
        fBeginDaily(player.daily, fDayNumber({2026, 10, 31}));
        fWinDaily(player.daily, fDayNumber({2026, 10, 31}), 2, {95, 1234, 60});
        fBeginDaily(player.daily, fDayNumber({2026, 11, 1}));
        if (player.fSave(saved) == 1) ++written;
    }
    // A KDE layout beside the forged level files: the other way a level file is read.
    const std::string kde =
        "kmahjongg-layout-v1.1\n# a seed\nw8\nh4\nd2\n12121212\n43434343\n..1212..\n..4343..\n"
        "...12...\n...43...\n........\n........\n";
    fSave(seeds / "level" / "seed.layout", kde.data(), kde.size());
    ++written;
    std::printf("fuzz_seeds: %d seed files from %zu packs\n", written, loader.packs.size());
    return written > 0 ? 0 : 1;
}

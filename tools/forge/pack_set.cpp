/*
 * Gathers generated files in memory by pack and file name, then writes each pack to disk either as
 * an encrypted ZIP archive or as a plain folder. The key map decides which: fReadPackKeys fills it
 * and fWritePacks looks up each pack name in it, so keys must be read before packs are written. A
 * failure stops the work with -1 and leaves whatever was already added or written in place.
 */
#include "tools/forge/pack_set.h"

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/forge/zip_writer.h"

namespace FORGE {

int PACK_SET::fAdd(const std::string& pack, const std::string& name, BYTES bytes) {
    auto& files = packs[pack];
    // Checked before the insert because emplace would keep the first file and drop the second
    // without a word.
    if (files.count(name)) {
        std::fprintf(stderr, "forge: two files named %s in pack \"%s\"\n", name.c_str(), pack.c_str());
        return -1;
    }
    files.emplace(name, std::move(bytes));
    return 0;
}

int PACK_SET::fAddText(const std::string& pack, const std::string& name, const std::string& text) {
    return fAdd(pack, name, BYTES(text.begin(), text.end()));
}

int fReadPackKeys(const std::string& path, PACK_KEYS& keys) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        std::fprintf(stderr, "forge: cannot read %s: %s\n", path.c_str(), parsed.description());
        return -1;
    }
    for (pugi::xml_node pack : doc.child("pack_keys").children("pack")) {
        const std::string name = pack.attribute("name").as_string();
        const std::string password = pack.attribute("password").as_string();
        bool printable = !password.empty();
        // The unsigned type matters: the bytes of a non-ASCII letter, such as 0xC3 0xA9, count as
        // large values and fail the upper bound instead of turning negative. The accepted range is
        // 0x20 to 0x7E.
        for (unsigned char c : password) printable = printable && c >= 0x20 && c < 0x7F;
        if (name.empty() || !printable) {
            std::fprintf(stderr, "forge: %s: pack \"%s\" needs a name and a password of printable ASCII\n",
                         path.c_str(), name.c_str());
            return -1;
        }
        if (!keys.emplace(name, password).second) {
            std::fprintf(stderr, "forge: %s lists pack \"%s\" twice\n", path.c_str(), name.c_str());
            return -1;
        }
    }
    if (keys.empty()) {
        std::fprintf(stderr, "forge: %s lists no pack\n", path.c_str());
        return -1;
    }
    return 0;
}

namespace {

int fWriteFile(const std::filesystem::path& path, const BYTES& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer before the test below, so a write that fails late, as on a full
    // disk, is still noticed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "forge: cannot write %s\n", path.c_str());
        return -1;
    }
    return 0;
}

}  // namespace

int fWritePacks(const PACK_SET& set, const PACK_KEYS& keys, const std::string& resourcesFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& [pack, files] : set.packs) {
        const fs::path where = fs::path(resourcesFolder) / pack;
        const auto key = keys.find(pack);
        if (key != keys.end()) {
            // The archive itself takes the pack's name, so just the folder above it is made here.
            fs::create_directories(where.parent_path(), error);
            if (error || fWriteZip(where.string(), files, key->second) != 0) {
                if (error)
                    std::fprintf(stderr, "forge: cannot create %s: %s\n", where.parent_path().c_str(),
                                 error.message().c_str());
                return -1;
            }
            continue;
        }
        fs::create_directories(where, error);
        if (error) {
            std::fprintf(stderr, "forge: cannot create %s: %s\n", where.c_str(), error.message().c_str());
            return -1;
        }
        // Only the pack's own folder has been created, so a file name must not need a further
        // subfolder.
        for (const auto& [name, bytes] : files)
            if (fWriteFile(where / name, bytes) != 0) return -1;
    }
    return 0;
}

}  // namespace FORGE

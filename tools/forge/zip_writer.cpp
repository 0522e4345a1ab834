#include "tools/forge/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Traditional PKWARE encryption starts every entry with a 12-byte header of random bytes, which
// libzip takes from zip_secure_random. Same inputs must give the same pack bytes, so the forge
// provides that function itself (the shared library binds to the executable's definition) and
// draws the bytes from a generator seeded per archive. The header only salts the cipher; this
// scheme is no secret-keeping measure either way.
uint64_t gPackRandomState = 0;

uint64_t fNextRandom() {
    // SplitMix64.
    uint64_t z = (gPackRandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t fHash(uint64_t h, const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;  // FNV-1a
    return h;
}

// The archive's modification time for every entry: 2026-01-01 00:00 (DOS time has 2 s steps).
const time_t PACK_ENTRY_TIME = 1767225600;

// An entry's bytes as a libzip source whose modification time is PACK_ENTRY_TIME. libzip derives
// the password check byte of an encrypted entry from the source's time rather than the entry's, so
// a plain buffer source (stamped "now") would give archives whose passwords never verify.
struct ENTRY_SOURCE {
    const FORGE::BYTES* bytes;
    zip_uint64_t offset;
    zip_error_t error;
};

zip_int64_t fEntrySource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<ENTRY_SOURCE*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: source->offset = 0; return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(length, source->bytes->size() - source->offset);
        std::memcpy(data, source->bytes->data() + source->offset, n);
        source->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = source->bytes->size();
        st->mtime = PACK_ENTRY_TIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

bool fIsText(const std::string& name) {
    for (const char* ext : {".xml", ".fnt", ".txt"}) {
        const std::string e(ext);
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" bool zip_secure_random(zip_uint8_t* buffer, zip_uint16_t length) {
    for (zip_uint16_t i = 0; i < length; ++i) buffer[i] = static_cast<zip_uint8_t>(fNextRandom() >> 56);
    return true;
}

namespace FORGE {

int fWriteZip(const std::string& path, const std::map<std::string, BYTES>& entries, const std::string& password) {
    if (entries.empty()) {
        std::fprintf(stderr, "forge: pack %s would be empty\n", path.c_str());
        return -1;
    }
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::fprintf(stderr, "forge: cannot create %s: %s\n", path.c_str(), zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return -1;
    }
    uint64_t seed = fHash(0xCBF29CE484222325ull, password);
    for (const auto& [name, bytes] : entries) {
        seed = fHash(seed, name);
        auto* state = new ENTRY_SOURCE{&bytes, 0, {}};
        zip_error_init(&state->error);
        zip_source_t* source = zip_source_function(zip, fEntrySource, state);
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
        }
        zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            std::fprintf(stderr, "forge: cannot add %s to %s: %s\n", name.c_str(), path.c_str(), zip_strerror(zip));
            zip_discard(zip);
            return -1;
        }
        // Pictures and sounds are compressed already; deflate only pays for text.
        const zip_int32_t method = fIsText(name) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        if (zip_set_file_compression(zip, index, method, 9) < 0 ||
            zip_file_set_mtime(zip, index, PACK_ENTRY_TIME, 0) < 0 ||
            zip_file_set_encryption(zip, index, ZIP_EM_TRAD_PKWARE, password.c_str()) < 0) {
            std::fprintf(stderr, "forge: cannot set up %s in %s: %s\n", name.c_str(), path.c_str(), zip_strerror(zip));
            zip_discard(zip);
            return -1;
        }
    }
    gPackRandomState = seed;
    if (zip_close(zip) < 0) {
        std::fprintf(stderr, "forge: cannot write %s: %s\n", path.c_str(), zip_strerror(zip));
        zip_discard(zip);
        return -1;
    }
    return 0;
}

}  // namespace FORGE

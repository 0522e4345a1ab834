#include "tools/forge/zip_writer.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The archive's modification time for every entry: 2026-01-01 00:00 (DOS time has 2 s steps).
const time_t PACK_ENTRY_TIME = 1767225600;

// Traditional PKWARE encryption (PKWARE's APPNOTE, section 6.1), done here rather than by libzip:
// libzip salts each entry's 12-byte encryption header with bytes from the system's random source,
// and the same inputs must give the same pack bytes. The salt here comes from a generator seeded
// with the password and the entry's name. The header only salts the cipher; the scheme keeps no
// secret either way.
class PKWARE_CIPHER {
public:
    explicit PKWARE_CIPHER(const std::string& password) {
        for (unsigned char c : password) fUpdate(c);
    }
    unsigned char fEncrypt(unsigned char plain) {
        const uint32_t t = (keys[2] | 2) & 0xFFFF;
        const auto cipher = static_cast<unsigned char>(plain ^ ((t * (t ^ 1)) >> 8));
        fUpdate(plain);
        return cipher;
    }

private:
    static uint32_t fCrcStep(uint32_t crc, unsigned char c) { return (crc >> 8) ^ get_crc_table()[(crc ^ c) & 0xFF]; }
    void fUpdate(unsigned char c) {
        keys[0] = fCrcStep(keys[0], c);
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134775813u + 1;
        keys[2] = fCrcStep(keys[2], static_cast<unsigned char>(keys[1] >> 24));
    }
    uint32_t keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

uint64_t fHash(uint64_t h, const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;  // FNV-1a
    return h;
}

// SplitMix64.
uint64_t fNextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool fIsText(const std::string& name) {
    for (const char* ext : {".xml", ".fnt", ".txt"}) {
        const std::string e(ext);
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// Raw deflate (no zlib header), as ZIP stores it. Level 0 wraps the bytes in stored blocks. False
// when zlib fails.
bool fDeflate(const FORGE::BYTES& in, int level, FORGE::BYTES& out) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// One entry as the archive holds it: deflated, then encrypted behind its header, with what libzip
// must know to copy it into the archive as it is.
struct ENTRY_SOURCE {
    FORGE::BYTES data;
    zip_uint64_t size = 0;
    uint32_t crc = 0;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

bool fSeal(const FORGE::BYTES& bytes, int level, const std::string& password, uint64_t seed, ENTRY_SOURCE& entry) {
    FORGE::BYTES plain;
    if (!fDeflate(bytes, level, plain)) return false;
    entry.size = bytes.size();
    entry.crc = static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    // The header's last byte is the check byte readers test the password with: the CRC's top byte,
    // since no data descriptor follows the entry.
    unsigned char header[12];
    for (int i = 0; i < 11; ++i) header[i] = static_cast<unsigned char>(fNextRandom(seed) >> 56);
    header[11] = static_cast<unsigned char>(entry.crc >> 24);
    PKWARE_CIPHER cipher(password);
    entry.data.reserve(sizeof header + plain.size());
    for (unsigned char c : header) entry.data.push_back(cipher.fEncrypt(c));
    for (unsigned char c : plain) entry.data.push_back(cipher.fEncrypt(c));
    return true;
}

// Serves an entry that is compressed and encrypted already, which libzip's source interface
// allows: the stat says so, and libzip copies the bytes as they are. It does so only for
// compressed data (a stored source is always taken for plain bytes and checksummed again), which
// is why pictures and sounds are deflated at level 0: stored blocks inside a deflate stream.
zip_int64_t fEntrySource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<ENTRY_SOURCE*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: source->offset = 0; return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(length, source->data.size() - source->offset);
        std::memcpy(data, source->data.data() + source->offset, n);
        source->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD |
                    ZIP_STAT_CRC | ZIP_STAT_MTIME;
        st->size = source->size;
        st->comp_size = source->data.size();
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_TRAD_PKWARE;
        st->crc = source->crc;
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

}  // namespace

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
    const uint64_t passwordSeed = fHash(0xCBF29CE484222325ull, password);
    for (const auto& [name, bytes] : entries) {
        // Pictures and sounds are compressed already; deflate only pays for text.
        const int level = fIsText(name) ? 9 : 0;
        auto* state = new ENTRY_SOURCE;
        zip_error_init(&state->error);
        if (!fSeal(bytes, level, password, fHash(passwordSeed, name), *state)) {
            std::fprintf(stderr, "forge: cannot compress %s for %s\n", name.c_str(), path.c_str());
            zip_error_fini(&state->error);
            delete state;
            zip_discard(zip);
            return -1;
        }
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
        // The entry's own methods match its source's, so libzip neither compresses nor encrypts it
        // again (no password given: the bytes are encrypted already).
        if (zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 0) < 0 ||
            zip_file_set_mtime(zip, index, PACK_ENTRY_TIME, 0) < 0 ||
            zip_file_set_encryption(zip, index, ZIP_EM_TRAD_PKWARE, nullptr) < 0) {
            std::fprintf(stderr, "forge: cannot set up %s in %s: %s\n", name.c_str(), path.c_str(), zip_strerror(zip));
            zip_discard(zip);
            return -1;
        }
    }
    if (zip_close(zip) < 0) {
        std::fprintf(stderr, "forge: cannot write %s: %s\n", path.c_str(), zip_strerror(zip));
        zip_discard(zip);
        return -1;
    }
    return 0;
}

}  // namespace FORGE

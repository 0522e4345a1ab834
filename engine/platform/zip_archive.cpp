#include "engine/platform/zip_archive.h"

#include <zip.h>

#include <cstdlib>
#include <memory>

namespace KOR {

namespace {

// No resource of the game comes near this; a larger size is a corrupt or hostile header, and
// trusting it would ask the allocator for absurd blocks.
constexpr zip_uint64_t kMaxEntrySize = 256u * 1024u * 1024u;

struct KC_ZIP_CLOSER {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using KC_ZIP_HANDLE = std::unique_ptr<zip_t, KC_ZIP_CLOSER>;

KC_ZIP_HANDLE fOpen(const std::string& archive, std::string* reason = nullptr) {
    int error = 0;
    KC_ZIP_HANDLE handle(zip_open(archive.c_str(), ZIP_RDONLY, &error));
    if (!handle && reason) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        *reason = zip_error_strerror(&details);
        zip_error_fini(&details);
    }
    return handle;
}

}  // namespace

bool fZipListEntries(const std::string& archive, std::vector<std::string>& names, std::string* error) {
    KC_ZIP_HANDLE zip = fOpen(archive, error);
    if (!zip) return false;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name) names.emplace_back(name);
    }
    return true;
}

KC_ZIP_READ fZipReadEntry(const std::string& archive, const std::string& name, const char* password,
                          unsigned char*& bytes, size_t& size) {
    KC_ZIP_HANDLE zip = fOpen(archive);
    if (!zip) return KC_ZIP_READ::OPEN_FAILED;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count <= 0) return KC_ZIP_READ::NO_ENTRIES;
    zip_int64_t index = -1;
    for (zip_int64_t i = 0; i < count && index < 0; ++i) {
        const char* entry = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (entry && name == entry) index = i;
    }
    if (index < 0) return KC_ZIP_READ::NOT_FOUND;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    // libzip 1.7 leaks its half-built reader when asked to open an entry whose method it does not
    // know; a damaged header is refused here instead.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(stat.encryption_method, 0))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    if (password && !*password) password = nullptr;
    zip_file_t* file = zip_fopen_index_encrypted(zip.get(), static_cast<zip_uint64_t>(index), 0, password);
    if (!file) return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    if (stat.size > kMaxEntrySize) {
        zip_fclose(file);
        return KC_ZIP_READ::SHORT_READ;
    }
    unsigned char* block = static_cast<unsigned char*>(std::malloc(stat.size + 1));
    if (!block) {
        zip_fclose(file);
        return KC_ZIP_READ::SHORT_READ;
    }
    zip_uint64_t total = 0;
    while (total < stat.size) {
        zip_int64_t got = zip_fread(file, block + total, stat.size - total);
        if (got <= 0) break;
        total += static_cast<zip_uint64_t>(got);
    }
    // Reading one byte more reaches the end of the entry, where libzip checks the CRC; a wrong
    // password that slipped past the one-byte header check fails there.
    unsigned char extra = 0;
    bool clean = total == stat.size && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    if (!clean) {
        std::free(block);
        return KC_ZIP_READ::SHORT_READ;
    }
    block[total] = 0;
    bytes = block;
    size = static_cast<size_t>(total);
    return KC_ZIP_READ::OK;
}

}  // namespace KOR

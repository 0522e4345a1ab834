#include "engine/platform/zip_archive.h"

#include <zip.h>

#include <cstdlib>
#include <memory>

namespace KOR {

namespace {

// No resource of the game comes near this; a larger size is a corrupt or hostile header, and
// trusting it would ask the allocator for absurd blocks.
constexpr zip_uint64_t MAX_ENTRY_SIZE = 256u * 1024u * 1024u;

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

namespace {

// Opens the first entry named exactly name in zip; on OK, file and index are the opened entry and
// size its length.
KC_ZIP_READ fOpenEntry(zip_t* zip, const std::string& name, const char* password, zip_file_t*& file,
                       zip_uint64_t& index, zip_uint64_t& size) {
    zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count <= 0) return KC_ZIP_READ::NO_ENTRIES;
    zip_int64_t found = -1;
    for (zip_int64_t i = 0; i < count && found < 0; ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (entry && name == entry) found = i;
    }
    if (found < 0) return KC_ZIP_READ::NOT_FOUND;
    index = static_cast<zip_uint64_t>(found);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    // libzip 1.7 leaks its half-built reader when asked to open an entry whose method it does not
    // know; a damaged header is refused here instead.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(stat.encryption_method, 0))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
        return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    if (password && !*password) password = nullptr;
    file = zip_fopen_index_encrypted(zip, index, 0, password);
    if (!file) return KC_ZIP_READ::ENTRY_OPEN_FAILED;
    size = stat.size;
    return KC_ZIP_READ::OK;
}

// An entry read in pieces. An encrypted or compressed entry can only be read from its start, so a
// rewind opens it again; the archive stays open meanwhile.
class KC_ZIP_ENTRY_STREAM : public KC_READ_STREAM {
public:
    KC_ZIP_ENTRY_STREAM(KC_ZIP_HANDLE zip, zip_file_t* file, zip_uint64_t index, const char* password)
        : _zip(std::move(zip)), _file(file), _index(index), _password(password ? password : "") {}
    ~KC_ZIP_ENTRY_STREAM() override {
        if (_file) zip_fclose(_file);
    }
    // libzip checks the entry's checksum at its end: damaged data fails there.
    int64_t fRead(void* target, int64_t count) override {
        return _file ? zip_fread(_file, target, static_cast<zip_uint64_t>(count)) : -1;
    }
    bool fRewind() override {
        if (_file) zip_fclose(_file);
        _file = zip_fopen_index_encrypted(_zip.get(), _index, 0, _password.empty() ? nullptr : _password.c_str());
        return _file != nullptr;
    }

private:
    KC_ZIP_HANDLE _zip;
    zip_file_t* _file;
    zip_uint64_t _index;
    std::string _password;
};

}  // namespace

std::unique_ptr<KC_READ_STREAM> fZipOpenEntryStream(const std::string& archive, const std::string& name,
                                                    const char* password, KC_ZIP_READ& result) {
    KC_ZIP_HANDLE zip = fOpen(archive);
    if (!zip) {
        result = KC_ZIP_READ::OPEN_FAILED;
        return nullptr;
    }
    zip_file_t* file = nullptr;
    zip_uint64_t index = 0, size = 0;
    result = fOpenEntry(zip.get(), name, password, file, index, size);
    if (result != KC_ZIP_READ::OK) return nullptr;
    return std::make_unique<KC_ZIP_ENTRY_STREAM>(std::move(zip), file, index, password);
}

KC_ZIP_READ fZipReadEntry(const std::string& archive, const std::string& name, const char* password,
                          unsigned char*& bytes, size_t& size) {
    KC_ZIP_HANDLE zip = fOpen(archive);
    if (!zip) return KC_ZIP_READ::OPEN_FAILED;
    zip_file_t* file = nullptr;
    zip_uint64_t index = 0;
    zip_stat_t stat;
    const KC_ZIP_READ opened = fOpenEntry(zip.get(), name, password, file, index, stat.size);
    if (opened != KC_ZIP_READ::OK) return opened;
    if (stat.size > MAX_ENTRY_SIZE) {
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

#pragma once
// ZIP pack archives through libzip: listing entry names and reading one entry whole, with the
// traditional PKWARE password when the entry is encrypted. Entry names are returned as the raw
// bytes stored in the archive; they are used as resource names only, never as paths.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/files.h"

namespace KOR {

// Appends every entry name in archive order (folder entries included). False when the archive
// cannot be opened; error (when given) then receives libzip's reason.
bool fZipListEntries(const std::string& archive, std::vector<std::string>& names, std::string* error = nullptr);

enum class KC_ZIP_READ {
    OK,
    OPEN_FAILED,        // the archive cannot be opened
    NO_ENTRIES,         // the archive holds no entry
    NOT_FOUND,          // no entry has that name
    ENTRY_OPEN_FAILED,  // the entry cannot be opened (a wrong or missing password among others)
    SHORT_READ,         // fewer bytes came than the entry holds (corrupt data, failed checksum)
};

// Reads the first entry named exactly name into a block from std::malloc with one zero byte past
// the end; the caller frees it with std::free. An empty or null password opens the entry without
// one. Nothing is allocated unless the result is OK.
KC_ZIP_READ fZipReadEntry(const std::string& archive, const std::string& name, const char* password,
                          unsigned char*& bytes, size_t& size);

// The first entry named exactly name, opened with the password (as fZipReadEntry) for reading in
// pieces; null, with result telling why, when it cannot be opened.
std::unique_ptr<KC_READ_STREAM> fZipOpenEntryStream(const std::string& archive, const std::string& name,
                                                    const char* password, KC_ZIP_READ& result);

}  // namespace KOR

/*
 * Finds and reads resources that lie either in plain folders or in ZIP archives, through one
 * shared object. A resource is a location under the Resources folder plus a name, and what the
 * location is on disk picks the route: a file (kind 1) is opened as an archive, a folder (kind 2)
 * is joined with the name, and kind 0 means missing. fReadResource loads everything into memory
 * that fFreeBytes later gives back, while fOpenResourceStream hands out a stream and leaves the
 * resource untouched. Construction also makes Resources the current folder when it exists, which
 * changes what relative paths mean afterwards.
 */
#include "engine/resources/file_system.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/zip_archive.h"
#include "engine/resources/resource.h"

namespace KOR {

namespace {

std::string fForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

KC_FILE_SYSTEM::KC_FILE_SYSTEM() : KC_FILE_SYSTEM(fCurrentFolder()) {}

// Trailing slashes go first so that the joins below add exactly one: "C:\data\" becomes "C:/data",
// then "C:/data/Resources/".
KC_FILE_SYSTEM::KC_FILE_SYSTEM(const std::string& dataFolder) {
    std::string folder = fForwardSlashes(dataFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    baseFolder = folder + "/";
    resourcesFolder = folder + "/Resources/";
    currentFolder = resourcesFolder;
    // The folder is entered only if it exists. On failure the object stays usable: resourcesFolder
    // keeps its value, so reads find nothing there, and currentFolder reports where the process
    // really is.
    if (fPathKind(resourcesFolder) != 2 || !fSetCurrentFolder(resourcesFolder)) {
        fSetLastError("No \"Resources\" directory in " + folder);
        currentFolder = fCurrentFolder() + "/";
    }
}

// Asks the platform again on each call, since the current folder belongs to the process and may
// have moved. The reference is to the member, so a later call changes the text behind it.
const std::string& KC_FILE_SYSTEM::fGetCurrentFolder() {
    currentFolder = fCurrentFolder() + "/";
    return currentFolder;
}

// The pointer leads into _userFolder and holds until the next call; null means the platform gave
// no folder.
const char* KC_FILE_SYSTEM::fGetUserFolder() {
    _userFolder = fDocumentsFolder();
    return _userFolder.empty() ? nullptr : _userFolder.c_str();
}

int KC_FILE_SYSTEM::fPathKind(const std::string& path) const { return fPlatformPathKind(path); }

// -1 means the file could not be read; a file shorter than four bytes is MAGIC_OTHER, not an
// error. The first byte is the lowest, so 50 4B 03 04 gives 0x04034B50 on any machine.
int KC_FILE_SYSTEM::fFileMagic(const std::string& path) const {
    unsigned char head[4] = {};
    int got = fPlatformReadHead(path, head, 4);
    if (got < 0) return -1;
    if (got < 4) return MAGIC_OTHER;
    const int magic = static_cast<int>(static_cast<unsigned>(head[0]) | static_cast<unsigned>(head[1]) << 8 |
                                       static_cast<unsigned>(head[2]) << 16 | static_cast<unsigned>(head[3]) << 24);
    if (magic == MAGIC_ZIP || magic == MAGIC_RAR || magic == MAGIC_PNG) return magic;
    return MAGIC_OTHER;
}

// mask is a bare extension: "png" lists "*.png". A failure is only logged.
void KC_FILE_SYSTEM::fListFolder(const std::string& folder, std::vector<std::string>& list, int foldersOnly,
                                 const std::string& mask) const {
    if (!fPlatformListFolder(folder, list, foldersOnly == 1, "*." + mask)) fLog("Address is uncorrect " + folder);
}

void KC_FILE_SYSTEM::fListArchive(const std::string& archive, std::vector<std::string>& list) const {
    if (fFileMagic(archive) != MAGIC_ZIP) return;
    if (!fZipListEntries(archive, list)) fLog("zipfile is NULL! ");
}

// Each test relies on the ones before it, from missing path to wrong kind to unreadable archive;
// the last sentence of a branch is what remains when nothing else explains the empty result.
std::string KC_FILE_SYSTEM::fWhyUnlisted(const std::string& path, bool archive) const {
    const int kind = fPathKind(path);
    if (kind == 0) return path + " is missing";
    if (!archive) return kind == 1 ? path + " is a file, not a folder" : path + " holds no files";
    if (kind == 2) return path + " is a folder, not a ZIP archive";
    if (fFileMagic(path) != MAGIC_ZIP) return path + " is not a ZIP archive";
    std::vector<std::string> names;
    std::string reason;
    if (!fZipListEntries(path, names, &reason)) return path + " is damaged or cut short (" + reason + ")";
    return path + " holds no entries";
}

int KC_FILE_SYSTEM::fReadResource(KC_RESOURCE* res) const {
    const std::string path = resourcesFolder + res->location;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    switch (fPathKind(path)) {
    case 1: {
        // An empty password is logged but the read goes on; only an empty entry name ends it here.
        if (res->_sgPass.empty() || res->_sgResName.empty()) {
            // The password itself never reaches the log.
            fLog(std::string("res->_sgPass= ") + (res->_sgPass.empty() ? "" : "(set)"));
            fLog("res->_sgResName= " + res->_sgResName);
            if (res->_sgResName.empty()) return READ_NO_LOCATION;
        }
        switch (fZipReadEntry(path, res->_sgResName, res->_sgPass.c_str(), bytes, size)) {
        case KC_ZIP_READ::OK: break;
        case KC_ZIP_READ::OPEN_FAILED:
            fLog(" zipfile is NULL ");
            fLog("Cannot read " + res->_sgResName + ": " + fWhyUnlisted(path, true));
            return READ_NO_LOCATION;
        case KC_ZIP_READ::NO_ENTRIES: fLog(" UNZ_OK != unzGoToFirstFile(zipfile) "); return READ_NO_LOCATION;
        case KC_ZIP_READ::NOT_FOUND:
            fLog("No entry " + res->_sgResName + " in archive " + res->location);
            return READ_NO_LOCATION;
        case KC_ZIP_READ::ENTRY_OPEN_FAILED:
            fLog("UNZ_OK != unzOpenCurrentFilePassword(zipfile,res->_sgPass.c_str())");
            fLog("Cannot open " + res->_sgResName + " in pack " + res->location + ": wrong password or damaged entry");
            return READ_NO_LOCATION;
        case KC_ZIP_READ::SHORT_READ:
            fLog("zip file Read Error");
            fLog("Cannot read " + res->_sgResName + " in pack " + res->location + ": wrong password or damaged data");
            return READ_SHORT;
        }
        break;
    }
    case 2: {
        // Any result but 1 goes back to the caller unchanged, with the resource not yet touched.
        int result = fPlatformReadFile(path + "/" + res->_sgResName, bytes, size);
        if (result != 1) return result;
        break;
    }
    default: return READ_NO_LOCATION;
    }
    // Reached only after a full read, so a failed one leaves the resource as it was. The buffer
    // now belongs to the resource, and kind 1 marks it as one fFreeBytes must free.
    res->size = static_cast<int>(size);
    res->content = bytes;
    res->kind = 1;
    return READ_OK;
}

// Unlike fReadResource this logs nothing, and the archive's result code is dropped, so the
// returned pointer is all the caller learns.
std::unique_ptr<KC_READ_STREAM> KC_FILE_SYSTEM::fOpenResourceStream(const KC_RESOURCE& res) const {
    const std::string path = resourcesFolder + res.location;
    switch (fPathKind(path)) {
    case 1: {
        KC_ZIP_READ result;
        return fZipOpenEntryStream(path, res._sgResName, res._sgPass.c_str(), result);
    }
    case 2: return fPlatformOpenStream(path + "/" + res._sgResName);
    default: return nullptr;
    }
}

// Resetting kind makes a second call harmless, and content of any other kind is left alone.
void KC_FILE_SYSTEM::fFreeBytes(KC_RESOURCE* res) const {
    if (res->kind != 1) return;
    std::free(res->content);
    res->content = nullptr;
    res->kind = 0;
}

int KC_FILE_SYSTEM::fCreateFolders(const std::string& path) const {
    if (fPathKind(path) != 0) return 1;
    const std::string unified = fForwardSlashes(path);
    size_t start = 0;
    // Creates one level at a time, parents first: "a/b/c" is tried as "a/", "a/b/" and "a/b/c".
    // Single failures are not checked; the test after the loop decides.
    while (start < unified.size()) {
        size_t slash = unified.find('/', start);
        size_t end = slash == std::string::npos ? unified.size() : slash + 1;
        const std::string prefix = unified.substr(0, end);
        fLog("forCreate.c_str()= " + prefix);
        if (fPathKind(prefix) == 0) fPlatformMakeFolder(prefix);
        start = end;
    }
    return fPathKind(unified) == 2 ? 1 : 0;
}

// Needs a slash in the path, otherwise 0. The folders are made either way, but the result tells
// only whether the file itself could be opened.
int KC_FILE_SYSTEM::fPrepareFile(const std::string& path) const {
    const std::string unified = fForwardSlashes(path);
    size_t slash = unified.rfind('/');
    if (slash == std::string::npos) return 0;
    const std::string folder = unified.substr(0, slash);
    fLog("path: " + folder);
    fLog("file: " + unified.substr(slash + 1));
    fLog("fileName: " + unified);
    fCreateFolders(folder);
    return fPlatformOpenExisting(unified) ? 1 : 0;
}

KC_FILE_SYSTEM* fGetFileSystem() {
    if (!gFileSystem) gFileSystem = new KC_FILE_SYSTEM();
    return gFileSystem;
}

// The folder counts only if this runs before the first fGetFileSystem; once the shared object
// exists it is returned as it is.
KC_FILE_SYSTEM* fUseDataFolder(const std::string& dataFolder) {
    if (!gFileSystem) gFileSystem = new KC_FILE_SYSTEM(dataFolder);
    return gFileSystem;
}

// Order is priority: the first folder holding Resources wins. Empty entries are skipped because
// they would probe "/Resources" at the root. An empty result means none matched.
std::string fFindDataFolder(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
        if (!folder.empty() && fPlatformPathKind(folder + "/Resources") == 2) return folder;
    return {};
}

}  // namespace KOR

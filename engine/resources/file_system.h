#pragma once
// The program's folders, folder and archive listings, whole-file reading into resource records,
// and folder creation for save files. One object, created on first use by fGetFileSystem: it
// serves the data folder (the one holding "Resources/" and the pack keys) and makes its
// "Resources/" the process's current folder, so relative names used elsewhere (font pages,
// directly loaded images) resolve inside it. The game names its data folder with fUseDataFolder
// before anything else uses the file system; otherwise the current folder is the data folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result_codes.h"

namespace KOR {

struct KC_RESOURCE;
class KC_READ_STREAM;

class KC_FILE_SYSTEM {
public:
    // Start-up over the current folder.
    KC_FILE_SYSTEM();
    // Start-up over dataFolder: enters its "Resources/" when that exists. A missing "Resources/"
    // is never created (an empty one would only hide the fault): the last error says so and the
    // current folder is left alone.
    explicit KC_FILE_SYSTEM(const std::string& dataFolder);

    // Read results.
    static constexpr int READ_OK = 1;
    static constexpr int READ_NO_LOCATION = -1;  // missing pack location, archive that cannot be opened or walked
    static constexpr int READ_CANT_OPEN = RESULT_CANT_OPEN;  // a folder member that cannot be opened
    static constexpr int READ_SHORT = RESULT_SHORT_READ;     // fewer bytes than the file or entry holds

    // First four bytes of the files fFileMagic recognises; anything else reads as MAGIC_OTHER.
    static constexpr int MAGIC_ZIP = 0x04034B50;
    static constexpr int MAGIC_RAR = 0x21726152;
    static constexpr int MAGIC_PNG = 0x474E5089;
    static constexpr int MAGIC_OTHER = 0x474E508A;

    const std::string& fGetBaseFolder() const { return baseFolder; }
    const std::string& fGetResourcesFolder() const { return resourcesFolder; }
    // The process's current folder read afresh, and stored as the current folder.
    const std::string& fGetCurrentFolder();
    // The user's documents folder, or null when there is none. Valid until the next call.
    const char* fGetUserFolder();

    // 0 missing, 1 a file, 2 a folder.
    int fPathKind(const std::string& path) const;
    // The first four bytes as a little-endian number when they are a known magic, MAGIC_OTHER for
    // anything else (short files included), -1 when the file cannot be opened.
    int fFileMagic(const std::string& path) const;
    // Appends the names lying directly in folder matching "*." + mask ("*" lists everything):
    // folders only when foldersOnly is 1, files otherwise.
    void fListFolder(const std::string& folder, std::vector<std::string>& list, int foldersOnly,
                     const std::string& mask) const;
    // Appends the entry names of a ZIP archive in archive order; nothing for any other file.
    void fListArchive(const std::string& archive, std::vector<std::string>& list) const;
    // Why a pack at path (a password archive when archive, a folder otherwise) lists nothing, in
    // words for the log: missing, the wrong kind of file, damaged, or empty.
    std::string fWhyUnlisted(const std::string& path, bool archive) const;

    // Reads a record's file (folder member) or entry (archive member) into raw bytes (kind 1).
    // A failed read leaves the record unchanged.
    int fReadResource(KC_RESOURCE* res) const;
    // Opens a record's file or entry to be read in pieces, where the same rule as fReadResource finds
    // it (a long track is played as it is read). Null when it cannot be opened.
    std::unique_ptr<KC_READ_STREAM> fOpenResourceStream(const KC_RESOURCE& res) const;
    // Frees the raw bytes a record holds (kind 1) and leaves it holding nothing.
    void fFreeBytes(KC_RESOURCE* res) const;

    // Creates every missing folder along path; 1 when all exist afterwards, 0 otherwise.
    int fCreateFolders(const std::string& path) const;
    // Creates the folders of a file path; 1 when the file already exists and opens for reading
    // and writing, 0 otherwise (always 0 for a file that does not exist yet).
    int fPrepareFile(const std::string& path) const;

    std::string baseFolder;       // data folder + "/"
    std::string resourcesFolder;  // data folder + "/Resources/"
    std::string currentFolder;    // the folder last made current

private:
    std::string _userFolder;
};

// The single file system, created on the first call (over the current folder).
KC_FILE_SYSTEM* fGetFileSystem();
// Creates the single file system over dataFolder unless it exists already; returns it.
KC_FILE_SYSTEM* fUseDataFolder(const std::string& dataFolder);
// The first of folders that holds a "Resources/" folder; empty when none does.
std::string fFindDataFolder(const std::vector<std::string>& folders);

}  // namespace KOR

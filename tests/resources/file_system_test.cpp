// The file system: folders at start-up, listings, magic numbers, reading folder and archive
// members into records, folder creation, the data, documents, state and program folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"
#include "engine/platform/folders.h"
#include "engine/resources/resource.h"
#include "tests/harness/pack_fixture.h"

namespace KOR {
namespace {

using FileSystem = KC_SCRATCH_FOLDER;

// The fixture has built `files` before the body runs, so the process already stands inside
// Resources. The test reads the resulting state and then starts a second file system from the
// folder above.
TEST_F(FileSystem, StartUpEntersResources) {
    // The base is worked out as the parent of the working folder, which holds only because
    // start-up has made Resources the working folder.
    const std::string base = std::filesystem::current_path().parent_path().generic_string();
    EXPECT_EQ(files->fGetBaseFolder(), base + "/");
    EXPECT_EQ(files->fGetResourcesFolder(), base + "/Resources/");
    EXPECT_EQ(files->fGetCurrentFolder(), files->fGetResourcesFolder());
    // A relative name now resolves inside Resources.
    fWriteBytes(fRes("page.png"), "x");
    // fPathKind answers 1 for a file, 2 for a folder and 0 when nothing is there; the checks in
    // these tests rely on all three values.
    EXPECT_EQ(files->fPathKind("page.png"), 1);

    // A second start-up in the same folder finds Resources and does not nest another.
    std::filesystem::current_path(temp.path);
    // With no argument, start-up looks for Resources under the working folder. The step back out
    // is needed because from inside Resources it would look for Resources/Resources.
    KC_FILE_SYSTEM again;
    EXPECT_EQ(again.fGetResourcesFolder(), files->fGetResourcesFolder());
    EXPECT_EQ(files->fPathKind(fRes("Resources")), 0);
}

// A folder given to the constructor takes the place of the working folder as the base. Start-up
// still moves into the Resources below it, so relative names resolve there and no longer in the
// scratch folder.
TEST_F(FileSystem, StartUpOverAnotherFolderServesItsResources) {
    const std::string data = temp.path + "/install/share/amberfall";
    fWriteBytes(data + "/Resources/data/tile.png", "x");
    fWriteBytes(data + "/pack_keys.xml", "<pack_keys/>");
    KC_FILE_SYSTEM installed(data + "/");  // a trailing "/" is not doubled
    EXPECT_EQ(installed.fGetBaseFolder(), data + "/");
    EXPECT_EQ(installed.fGetResourcesFolder(), data + "/Resources/");
    EXPECT_EQ(installed.fGetCurrentFolder(), data + "/Resources/");
    EXPECT_EQ(installed.fPathKind("data/tile.png"), 1);
}

TEST_F(FileSystem, StartUpWithoutResourcesCreatesNothing) {
    const std::string empty = temp.path + "/empty";
    std::filesystem::create_directory(empty);
    std::filesystem::current_path(empty);
    // Cleared first so that the message compared below can only come from the start-up under test.
    gLastError.clear();
    KC_LOG_CAPTURE log;
    KC_FILE_SYSTEM none;
    // The getter names the place where Resources was looked for, even though no such folder
    // exists.
    EXPECT_EQ(none.fGetResourcesFolder(), empty + "/Resources/");
    EXPECT_TRUE(std::filesystem::is_empty(empty)) << "a missing Resources folder must not be made up";
    EXPECT_EQ(gLastError, "No \"Resources\" directory in " + empty);
    EXPECT_EQ(none.fGetCurrentFolder(), empty + "/") << "the working folder is left as it was";
    // fCreateFolders logs a "forCreate" line for each level it makes, so the absence of that word
    // shows that start-up made no attempt to create folders.
    EXPECT_EQ(log.text.find("forCreate"), std::string::npos);
}

// fFindDataFolder returns the first candidate that has a Resources folder directly inside it,
// spelled as it was given, or an empty string when none has one.
TEST_F(FileSystem, DataFolderIsTheFirstCandidateHoldingResources) {
    const std::string program = temp.path + "/prefix/bin";
    const std::string installed = temp.path + "/prefix/share/amberfall";
    const std::string stray = temp.path + "/stray";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(installed + "/Resources");
    // Here Resources exists as a plain file, so this candidate must be passed over although the
    // path exists.
    fWriteBytes(stray + "/Resources", "a file, not a folder");
    // In the first row program has no Resources, so the search goes on to installed. The third row
    // has a file and then nothing, which gives "". An empty candidate is skipped and does not end
    // the search, and an empty list gives "".
    struct CASE {
        std::vector<std::string> candidates;
        std::string found;
    } cases[] = {
        {{program, installed}, installed},
        {{installed, program}, installed},
        {{stray, program}, ""},
        {{"", installed}, installed},
        {{}, ""},
    };
    for (const CASE& c : cases) EXPECT_EQ(fFindDataFolder(c.candidates), c.found) << c.candidates.size();
    EXPECT_FALSE(std::filesystem::exists(program + "/Resources"));
}
// fListFolder takes 0 for files or 1 for folders, then an extension without its dot, or "*" for no
// filter. Files in deeper levels, such as sub/hidden.png, must not appear in either listing.
TEST_F(FileSystem, ListsFilesOrFoldersOfOneLevel) {
    fWriteBytes(fRes("pack/b.png"), "b");
    fWriteBytes(fRes("pack/a.xml"), "a");
    fWriteBytes(fRes("pack/sub/hidden.png"), "h");
    // The entry already in the list must survive, because fListFolder appends to it. That is why
    // the later calls clear the list first.
    std::vector<std::string> list{"kept"};
    files->fListFolder(fRes("pack"), list, 0, "*");
    // b.png was written before a.xml, so this order also shows that names come back sorted.
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "a.xml", "b.png"}));

    list.clear();
    files->fListFolder(fRes("pack"), list, 1, "*");
    EXPECT_EQ(list, std::vector<std::string>{"sub"});

    list.clear();
    files->fListFolder(fRes("pack"), list, 0, "png");
    EXPECT_EQ(list, std::vector<std::string>{"b.png"});

    KC_LOG_CAPTURE cap;
    list.clear();
    files->fListFolder(fRes("nowhere"), list, 0, "*");
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(cap.fHasLine("Address is uncorrect " + fRes("nowhere")));
}

TEST_F(FileSystem, FileMagicRecognisesZipRarPng) {
    struct CASE {
        std::string bytes;
        int magic;
    };
    // A signature counts only when it is complete: "PK" alone is MAGIC_OTHER, and so is an empty
    // file. The value -1 is left for a file that is not there. The explicit length 8 covers two
    // letters, two control bytes and "rest".
    const CASE cases[] = {
        {std::string("PK\x03\x04rest", 8), KC_FILE_SYSTEM::MAGIC_ZIP},
        {"Rar!\x1a\x07", KC_FILE_SYSTEM::MAGIC_RAR},
        {fMakePng(1, 1, 0xFF000000), KC_FILE_SYSTEM::MAGIC_PNG},
        {"GIF89a", KC_FILE_SYSTEM::MAGIC_OTHER},
        {"PK", KC_FILE_SYSTEM::MAGIC_OTHER},
        {"", KC_FILE_SYSTEM::MAGIC_OTHER},
    };
    for (const CASE& c : cases) {
        // One file is rewritten for each case, so every write must replace the old content whole;
        // leftovers of a longer case would change what a shorter one tests.
        fWriteBytes(fRes("magic"), c.bytes);
        EXPECT_EQ(files->fFileMagic(fRes("magic")), c.magic) << c.bytes;
    }
    EXPECT_EQ(files->fFileMagic(fRes("missing")), -1);
}

// Entries keep the order in which they are stored, so z.xml stays ahead of dir/, and folder
// entries are listed too. No password is passed, since names can be listed without one.
TEST_F(FileSystem, ListsArchiveEntriesInOrderOnlyForZips) {
    fWriteZip(fRes("pack.zip"), {{"z.xml", "<a/>"}, {"dir/", ""}, {"dir/a.png", "png"}}, "secret");
    std::vector<std::string> list;
    files->fListArchive(fRes("pack.zip"), list);
    EXPECT_EQ(list, (std::vector<std::string>{"z.xml", "dir/", "dir/a.png"}));

    // Not a ZIP by its first bytes: nothing, silently.
    fWriteBytes(fRes("fake.zip"), "RIFF" + fReadBytes(fRes("pack.zip")).substr(4));
    list.clear();
    // Only the first four bytes differ from pack.zip and the central directory is intact, so it is
    // the signature check that must turn this file away.
    files->fListArchive(fRes("fake.zip"), list);
    EXPECT_TRUE(list.empty());

    // Starts like a ZIP but has lost its central directory.
    const std::string whole = fReadBytes(fRes("pack.zip"));
    // A ZIP keeps its central directory at the end. The first half therefore still passes the
    // signature check, and the failure comes later, when the archive is opened, which is why this
    // case logs and the previous one does not.
    fWriteBytes(fRes("cut.zip"), whole.substr(0, whole.size() / 2));
    KC_LOG_CAPTURE cap;
    list.clear();
    files->fListArchive(fRes("cut.zip"), list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(cap.fHasLine("zipfile is NULL! "));
}

// One read that must fail: a label for the test output, the record to read, the code fReadResource
// must return and the log line it must leave.
struct READ_CASE {
    const char* name;
    KC_RESOURCE record;
    int result;
    const char* logLine;  // expected message, or null
};

// The location picks the source: empty means Resources itself, a folder means a file inside it,
// and a file means an archive whose entry is opened with _sgPass. On success the record owns the
// bytes until fFreeBytes.
TEST_F(FileSystem, ReadsFolderAndArchiveMembers) {
    fWriteBytes(fRes("a.txt"), "main file");
    // The length 11 is 6 + 1 + 4 and is passed explicitly, because the zero byte in the middle
    // would otherwise end the string at "folder". It proves that size is a byte count, not a text
    // length.
    fWriteBytes(fRes("data/b.txt"), std::string("folder\0pack", 11));
    // Neither archive has an extension, so they must be recognised by content. The space in the
    // password checks that it reaches the archive unsplit.
    fWriteZip(fRes("locked"), {{"x/c.txt", "archived text"}}, "pa ss");
    fWriteZip(fRes("open"), {{"d.txt", "plain entry"}}, "");

    auto record = [](const char* name, const char* location, const char* password) {
        KC_RESOURCE res;
        res._sgResName = name;
        res.location = location;
        res._sgPass = password;
        return res;
    };
    struct OK_CASE {
        KC_RESOURCE record;
        std::string bytes;
    };
    const OK_CASE good[] = {
        {record("a.txt", "", ""), "main file"},
        {record("b.txt", "data", ""), std::string("folder\0pack", 11)},
        {record("x/c.txt", "locked", "pa ss"), "archived text"},
        // Registered with an empty password: an archive without one reads as it is.
        {record("d.txt", "open", ""), "plain entry"},
    };
    // Each case is taken by value because fReadResource fills in the record and the table is
    // const.
    for (OK_CASE c : good) {
        ASSERT_EQ(files->fReadResource(&c.record), 1) << c.record._sgResName;
        EXPECT_EQ(c.record.kind, KC_RESOURCE::BYTES);
        ASSERT_EQ(c.record.size, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::string(static_cast<char*>(c.record.content), c.record.size), c.bytes);
        // The buffer holds at least one byte more than size: the 9 bytes of "main file" are
        // followed by a zero at index 9. Code that treats content as a C string depends on it.
        EXPECT_EQ(static_cast<char*>(c.record.content)[c.record.size], 0) << "text can be read in place";
        files->fFreeBytes(&c.record);
        EXPECT_EQ(c.record.kind, KC_RESOURCE::NOTHING);
        EXPECT_EQ(c.record.content, nullptr);
    }

    // A file missing from an existing folder gives RESULT_CANT_OPEN, while a missing location, an
    // archive failure and an empty name give -1. Every failure must leave the record as NOTHING
    // with null content, so there is nothing to free.
    const READ_CASE bad[] = {
        {"member missing from folder", record("none.txt", "data", ""), RESULT_CANT_OPEN, nullptr},
        {"location missing", record("a.txt", "gone", ""), -1, nullptr},
        {"entry vanished from archive", record("x/old.txt", "locked", "pa ss"), -1,
         "No entry x/old.txt in archive locked"},
        {"encrypted entry without password", record("x/c.txt", "locked", ""), -1,
         "UNZ_OK != unzOpenCurrentFilePassword(zipfile,res->_sgPass.c_str())"},
        {"empty name", record("", "locked", "pa ss"), -1, "res->_sgResName= "},
    };
    for (const READ_CASE& c : bad) {
        // A new capture for each case keeps a line logged by an earlier one from satisfying this
        // check.
        KC_LOG_CAPTURE cap;
        KC_RESOURCE res = c.record;
        EXPECT_EQ(files->fReadResource(&res), c.result) << c.name;
        EXPECT_EQ(res.kind, KC_RESOURCE::NOTHING) << c.name;
        EXPECT_EQ(res.content, nullptr) << c.name;
        if (c.logLine) { EXPECT_TRUE(cap.fHasLine(c.logLine)) << c.name << cap.text; }
        EXPECT_EQ(cap.text.find("pa ss"), std::string::npos) << "the password stays out of the log";
    }
}

TEST_F(FileSystem, WrongPasswordFailsCleanly) {
    fWriteZip(fRes("locked"), {{"c.txt", std::string(300, 'q')}}, "right");
    // The one-byte password check lets about one wrong password in 256 through to the data, where
    // the checksum catches it; try enough of them to see both paths.
    for (int i = 0; i < 40; ++i) {
        KC_RESOURCE res;
        res._sgResName = "c.txt";
        res.location = "locked";
        res._sgPass = "wrong" + std::to_string(i);
        KC_LOG_CAPTURE cap;
        const int result = files->fReadResource(&res);
        // The two results match the two places a wrong password can be caught: -1 when the entry
        // is refused, RESULT_SHORT_READ when its data does not read back whole.
        EXPECT_TRUE(result == -1 || result == RESULT_SHORT_READ) << result;
        EXPECT_TRUE(cap.fHasLine("UNZ_OK != unzOpenCurrentFilePassword(zipfile,res->_sgPass.c_str())") ||
                    cap.fHasLine("zip file Read Error"));
        EXPECT_EQ(res.content, nullptr);
    }
}

// Folders are made one level at a time from the left, and each log entry starts with a newline.
// "a/b/c/" therefore logs a/, a/b/ and a/b/c/, in that order.
TEST_F(FileSystem, CreateFoldersLogsEachGrowingPrefix) {
    {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(files->fCreateFolders("a/b/c/"), 1);
        EXPECT_EQ(cap.text, "\nforCreate.c_str()= a/\nforCreate.c_str()= a/b/\nforCreate.c_str()= a/b/c/");
        EXPECT_EQ(files->fPathKind("a/b/c"), 2);
    }
    {
        KC_LOG_CAPTURE cap;
        // Backslashes are turned into "/" before the path is split, and the last part is made as a
        // folder even without a closing slash.
        EXPECT_EQ(files->fCreateFolders("d\\e\\f"), 1);
        EXPECT_EQ(cap.text, "\nforCreate.c_str()= d/\nforCreate.c_str()= d/e/\nforCreate.c_str()= d/e/f");
    }
    {
        KC_LOG_CAPTURE cap;
        // This depends on the first block, which made a/b. Success is still 1 although nothing had
        // to be done.
        EXPECT_EQ(files->fCreateFolders("a/b"), 1);
        EXPECT_TRUE(cap.text.empty()) << "an existing path is left alone";
    }
    fWriteBytes(fRes("file"), "x");
    // A plain file stands where the first folder would go, so the path cannot be made and the
    // result is 0.
    EXPECT_EQ(files->fCreateFolders("file/sub/"), 0);
}

// fPrepareFile returns 1 when the file already exists and 0 when it does not, so 0 is not a
// failure here. It makes the folders in front of the name, and an existing file keeps its content.
TEST_F(FileSystem, PrepareFileMakesFoldersWithoutCreatingTheFile) {
    // A bare name has no folder part, so there is nothing to create.
    EXPECT_EQ(files->fPrepareFile("player.xml"), 0);
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(files->fPrepareFile("Quill\\Amber/player.xml"), 0);
    EXPECT_TRUE(cap.fHasLine("path: Quill/Amber"));
    EXPECT_TRUE(cap.fHasLine("file: player.xml"));
    EXPECT_TRUE(cap.fHasLine("fileName: Quill/Amber/player.xml"));
    EXPECT_EQ(files->fPathKind("Quill/Amber"), 2);
    EXPECT_EQ(files->fPathKind("Quill/Amber/player.xml"), 0);

    fWriteBytes(fRes("Quill/Amber/player.xml"), "<kept/>");
    EXPECT_EQ(files->fPrepareFile("Quill/Amber/player.xml"), 1);
    EXPECT_EQ(fReadBytes(fRes("Quill/Amber/player.xml")), "<kept/>");
}

// Sets or clears an environment variable for one scope.
class KC_ENV {
public:
    // A null value removes the variable, which is different from setting it to "". The old value
    // is copied into a string because the pointer from getenv may stop being valid once the
    // variable changes.
    KC_ENV(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable may be nested: they are destroyed in reverse order, so each
    // one puts back the value it found and the outermost restores the original.
    ~KC_ENV() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* _name;
    // Empty when the variable was not set at all, so the destructor removes it again and does not
    // leave it set to "".
    std::optional<std::string> _old;
};

TEST_F(FileSystem, DocumentsFolderFollowsUserDirs) {
    const std::string home = temp.path + "/home";
    KC_ENV homeVar("HOME", home.c_str());
    // Both variables are cleared so that settings of the machine running the tests cannot decide
    // the result; the configuration is then looked for in .config under HOME.
    KC_ENV config("XDG_CONFIG_HOME", nullptr);
    KC_ENV documents("XDG_DOCUMENTS_DIR", nullptr);
    ASSERT_NE(files->fGetUserFolder(), nullptr);
    EXPECT_STREQ(files->fGetUserFolder(), (home + "/Documents").c_str());

    // The comment and the desktop line must be skipped, $HOME replaced by the value of HOME and
    // the closing slash dropped: "$HOME/Papers/" becomes home + "/Papers". The changed answer also
    // shows that the file is read again on each call.
    fWriteBytes(home + "/.config/user-dirs.dirs",
                "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    EXPECT_STREQ(files->fGetUserFolder(), (home + "/Papers").c_str());

    // An absolute path is returned as written; the test does not create it, so the folder need not
    // exist.
    fWriteBytes(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_STREQ(files->fGetUserFolder(), "/srv/docs");

    // With no HOME there is neither a configuration file to find nor a default to build, and the
    // answer is null, not an empty string.
    KC_ENV noHome("HOME", nullptr);
    EXPECT_EQ(files->fGetUserFolder(), nullptr);
}

TEST_F(FileSystem, StateFolderFollowsXdgStateHome) {
    const std::string home = temp.path + "/home";
    // An absolute XDG_STATE_HOME wins, loses its closing slash and needs no HOME. An empty or
    // relative one counts as unset and falls back to .local/state under HOME; with neither
    // variable the result is an empty string. Null in a row means the variable is removed.
    struct CASE {
        const char* home;
        const char* state;
        std::string expected;
    } cases[] = {
        {home.c_str(), nullptr, home + "/.local/state"},
        {home.c_str(), "/srv/state/", "/srv/state"},
        {home.c_str(), "relative/state", home + "/.local/state"},  // not absolute: ignored
        {home.c_str(), "", home + "/.local/state"},
        {nullptr, "/srv/state", "/srv/state"},
        {nullptr, nullptr, ""},
    };
    for (const CASE& c : cases) {
        KC_ENV homeVar("HOME", c.home);
        KC_ENV state("XDG_STATE_HOME", c.state);
        // A null char pointer must not be streamed, so the unset case is labelled with a text of
        // its own.
        EXPECT_EQ(fStateFolder(), c.expected) << (c.state ? c.state : "(unset)");
    }
}

TEST(Folders, ProgramFolderHoldsTheRunningTest) {
    const std::string folder = fProgramFolder();
    // This has to stop the test, because calling back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // The folders are compared as file system objects, not as text, so a path that reaches the
    // same folder through a link still passes.
    EXPECT_TRUE(std::filesystem::equivalent(folder, std::filesystem::canonical("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace KOR

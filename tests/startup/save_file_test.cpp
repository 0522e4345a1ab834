// Replacing a save file in surroundings a player made: a symbolic link is written through, the
// file's permissions survive, and a failed write leaves nothing behind and says why; only regular
// files are ever replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "tests/harness/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives "", the same as an empty one, so comparing the result with
// the expected bytes also fails when the file is missing.
std::string fRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that dies at the end of the statement, which flushes and closes the
// file before the caller goes on. An existing file is emptied first; a failed open goes
// unreported.
void fWrite(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// True when the folder holds exactly these names. Each entry must be listed, and as names in a
// folder are unique, an equal count then means that none is missing: {"fifo", "player.xml"}
// against a folder with only fifo gives 1 against 2. The names passed must not repeat.
bool fOnlyEntries(const fs::path& folder, std::initializer_list<const char*> names) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++count;
        if (std::find_if(names.begin(), names.end(), [&](const char* n) { return entry.path().filename() == n; }) ==
            names.end())
            return false;
    }
    return count == names.size();
}

TEST(SaveFile, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path real = fs::path(temp.path) / "elsewhere" / "player.xml";
    const fs::path link = fs::path(temp.path) / "saves" / "player.xml";
    fs::create_directories(real.parent_path());
    fs::create_directories(link.parent_path());
    fWrite(real, "old");
    // The system resolves a relative link from the link's own folder, here saves/, not from the
    // working folder.
    fs::create_symlink("../elsewhere/player.xml", link);  // relative, as users make them

    std::string reason;
    ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(link.string(), "new", 3, &reason)) << reason;
    // Renaming a new file over the link itself would turn it into a regular file and leave "old"
    // in the real one; this check and the next catch both halves of that.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fRead(real), "new");
    EXPECT_TRUE(fOnlyEntries(real.parent_path(), {"player.xml"})) << "no temporary file is left beside the target";
    EXPECT_TRUE(fOnlyEntries(link.parent_path(), {"player.xml"}));
}

TEST(SaveFile, PermissionsOfTheReplacedFileAreKept) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path path = fs::path(temp.path) / "player.xml";
    // 0444 denies writing even to the owner, yet the save must still succeed and leave the file
    // read-only.
    for (mode_t mode : {0444, 0600, 0640}) {
        fWrite(path, "old");
        // Set explicitly because the mode of a newly created file depends on the umask.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(path.string(), "newer", 5));
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // The mask drops the file type bits that st_mode also carries: 0100640 becomes 0640.
        EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(fRead(path), "newer");
        // The next pass opens this same file for writing in fWrite, which a mode of 0444 would
        // refuse to an ordinary user.
        chmod(path.c_str(), 0644);
    }
}

TEST(SaveFile, AFailedWriteLeavesNothingBehindAndSaysWhy) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path folder = fs::path(temp.path);
    struct CASE {
        const char* what;
        const char* target;  // inside the case's folder
        // Runs once the case's folder exists and gets the full target path, so it can put an
        // obstacle at the target or in place of its parent.
        void (*arrange)(const fs::path& target);
        const char* reason;
    } cases[] = {
        {"the folder is missing", "gone/player.xml", [](const fs::path&) {},
         "cannot create a temporary file beside"},
        {"a file stands where the folder should be", "plain/player.xml",
         [](const fs::path& target) { fWrite(target.parent_path(), "a file"); }, ": Not a directory"},
        {"the target is a folder", "player.xml", [](const fs::path& target) { fs::create_directory(target); },
         "it is a folder, not a regular file"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The description doubles as a folder name, which keeps one case's leftovers out of
        // another's count.
        const fs::path case_folder = folder / c.what;
        fs::create_directories(case_folder);
        const fs::path target = case_folder / c.target;
        c.arrange(target);
        // Counted after arrange, so the obstacle itself is included: 0 entries for the missing
        // folder, 1 for each of the other cases.
        const auto before = std::distance(fs::directory_iterator(case_folder), fs::directory_iterator());
        std::string reason;
        EXPECT_FALSE(KOR::fPlatformWriteFileAtomic(target.string(), "new", 3, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(std::distance(fs::directory_iterator(case_folder), fs::directory_iterator()), before)
            << "no temporary file is left";
    }
}

TEST(SaveFile, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    // A FIFO stands for every node that is not a regular file (a device, as a link to /dev/zero
    // leads to): the writer must neither rename over it nor write into it.
    KOR::KC_TEMP_FOLDER temp;
    const fs::path folder = fs::path(temp.path);
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path linked = folder / "player.xml";
    fs::create_symlink(fifo, linked);
    for (const fs::path& target : {fifo, linked}) {
        SCOPED_TRACE(target.string());
        std::string reason;
        // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so
        // a writer that simply opened the target could hang.
        EXPECT_FALSE(KOR::fPlatformWriteFileAtomic(target.string(), "new", 3, &reason));
        // Both passes expect the FIFO's own path: given the link, the message must name what it
        // leads to.
        EXPECT_NE(reason.find("cannot replace " + fifo.string() + ": it is a FIFO, not a regular file"),
                  std::string::npos)
            << reason;
        EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO is still there";
        EXPECT_TRUE(fs::is_symlink(linked));
        EXPECT_TRUE(fOnlyEntries(folder, {"fifo", "player.xml"})) << "no temporary file is left";
    }
}

TEST(SaveFile, NothingIsWrittenWithoutAFullPath) {
    // Without a home folder the save path is empty: nothing may land in the working folder.
    KOR::KC_TEMP_FOLDER temp;
    // The working folder belongs to the whole process, so it is put back after the loop; the
    // checks inside are EXPECT, which do not return early and skip that.
    const fs::path here = fs::current_path();
    fs::current_path(temp.path);
    for (const char* path : {"", "player.xml", "Quillwork/Amberfall/player.xml"}) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_FALSE(KOR::fPlatformWriteFileAtomic(path, "new", 3, &reason));
        EXPECT_NE(reason.find("is not a full path"), std::string::npos) << reason;
    }
    fs::current_path(here);
    // A relative path that was written after all would have landed here, as this was the working
    // folder during the loop.
    EXPECT_TRUE(fs::is_empty(temp.path));
}

TEST(SaveFile, AFolderUnderATemporaryNameDoesNotBlockTheSave) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path target = fs::path(temp.path) / "player.xml";
    fWrite(target, "old");
    // A fixed temporary name, taken by a folder, once stopped every save for good.
    fs::create_directory(target.string() + ".tmp");
    std::string reason;
    ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(target.string(), "new", 3, &reason)) << reason;
    EXPECT_EQ(fRead(target), "new");
    // The folder holding the .tmp name must survive, and whatever other temporary name the writer
    // used must be gone.
    EXPECT_TRUE(fOnlyEntries(temp.path, {"player.xml", "player.xml.tmp"}));
}

}  // namespace

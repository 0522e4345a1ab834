// Replacing a save file in surroundings a player made: a symbolic link is written through, the
// file's permissions survive, and a failed write leaves nothing behind and says why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "tests/harness/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Replaces files through fPlatformWriteFileAtomic and looks at what is left on disk: the content,
// the kind of file, its permissions and the other entries in its folder. Each test works in a
// temporary folder of its own, so none depends on another.
std::string fRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void fWrite(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// True when the folder holds exactly these names. Any stranger ends the search at once, and the
// count catches a missing one; the names passed must differ from each other.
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
    // A relative target counts from the folder of the link, here saves, and not from the working
    // directory.
    fs::create_symlink("../elsewhere/player.xml", link);  // relative, as users make them

    std::string reason;
    ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(link.string(), "new", 3, &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fRead(real), "new");
    EXPECT_TRUE(fOnlyEntries(real.parent_path(), {"player.xml"})) << "no temporary file is left beside the target";
    EXPECT_TRUE(fOnlyEntries(link.parent_path(), {"player.xml"}));
}

TEST(SaveFile, PermissionsOfTheReplacedFileAreKept) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path path = fs::path(temp.path) / "player.xml";
    // 0444 has no write bit at all, yet the file must be replaced and come out read-only again.
    for (mode_t mode : {0444, 0600, 0640}) {
        fWrite(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(KOR::fPlatformWriteFileAtomic(path.string(), "newer", 5));
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // The mask drops the file type, which st_mode also carries.
        EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(fRead(path), "newer");
        // Gives the owner write access again, or the next round's fWrite could not open a file
        // left at 0444.
        chmod(path.c_str(), 0644);
    }
}

TEST(SaveFile, AFailedWriteLeavesNothingBehindAndSaysWhy) {
    KOR::KC_TEMP_FOLDER temp;
    const fs::path folder = fs::path(temp.path);
    struct CASE {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*arrange)(const fs::path& target);
        const char* reason;
    } cases[] = {
        {"the temporary name is taken by a folder",
         [](const fs::path& target) {
             fWrite(target, "old");
             fs::create_directory(KOR::fTempPathFor(target.string()));
         },
         "cannot create"},
        {"the target is a folder", [](const fs::path& target) { fs::create_directory(target); }, "cannot rename"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path case_folder = folder / c.what;
        fs::create_directories(case_folder);
        const fs::path target = case_folder / "player.xml";
        c.arrange(target);
        // Counted after arrange, so that the obstacle it made is included and only leftovers of
        // the write change the number.
        const auto before = std::distance(fs::directory_iterator(case_folder), fs::directory_iterator());
        std::string reason;
        EXPECT_FALSE(KOR::fPlatformWriteFileAtomic(target.string(), "new", 3, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // Both cases end in the same system error, although one fails on creating the file and the
        // other on renaming it.
        EXPECT_NE(reason.find(": Is a directory"), std::string::npos) << reason;
        EXPECT_EQ(std::distance(fs::directory_iterator(case_folder), fs::directory_iterator()), before)
            << "no temporary file is left";
    }
}

}  // namespace

// The window's icon: the game finds the forged icon beside Resources/ and the platform shows it;
// a missing file or a file that is no picture leaves the window as it was with a log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/window.h"
#include "engine/resources/file_system.h"
#include "tests/harness/forged_gl_test.h"

using namespace KOR;

namespace {

class WindowIconGl : public KC_FORGED_GL_TEST {};

TEST_F(WindowIconGl, ForgedIconBesideResourcesIsShown) {
    // The working folder holds Resources/, as when the game starts.
    const std::string icon =
        fGetFileSystem()->fGetBaseFolder() + "icons/hicolor/64x64/apps/com.quillwork.Amberfall.png";
    KC_WINDOW window;
    EXPECT_TRUE(window.fSetIcon(icon));
    EXPECT_EQ(platform.iconPath, icon);
    EXPECT_FALSE(log.fHasLine("No window icon " + icon));
}

TEST_F(WindowIconGl, MissingOrBrokenIconOnlyLogs) {
    const std::string base = fGetFileSystem()->fGetBaseFolder();
    for (const std::string& path : {base + "icons/hicolor/64x64/apps/no-such-icon.png", base + "pack_keys.xml"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform.fSetWindowIcon(path));
        EXPECT_TRUE(log.fHasLine("No window icon " + path));
    }
    // The window is still there and still takes a good icon.
    EXPECT_TRUE(platform.fHasWindow());
    EXPECT_TRUE(platform.fSetWindowIcon(base + "icons/hicolor/32x32/apps/com.quillwork.Amberfall.png"));
}

}  // namespace

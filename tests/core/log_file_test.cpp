// The log's copy on disk: every message reaches standard output and the file, and each run keeps
// the one before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/log_file.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

// Opens real log files in temporary folders and compares their bytes with what was printed. fRun
// plays one run of a program: it opens the file, installs it as the log sink, logs a line,
// restores the earlier sink and closes the file on return, so fRead sees the finished content.
// fRead gives an empty string both for an empty file and for one it cannot open.
std::string fRead(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One run of the program: opens the log file, logs line through it, and closes it.
bool fRun(const std::string& folder, const std::string& line, std::string* printed = nullptr) {
    KC_LOG_FILE file;
    if (!file.fOpen(folder, "game.log", "game.previous.log")) return false;
    KC_LOG_SINK* previous = fSetLogSink(&file);
    testing::internal::CaptureStdout();
    fLog(line);
    const std::string out = testing::internal::GetCapturedStdout();
    // Restored before file goes out of scope, so the global sink never points at a destroyed
    // object.
    fSetLogSink(previous);
    if (printed) *printed = out;
    return true;
}

}  // namespace

TEST(LogFile, WritesEveryMessageToStandardOutputAndTheFile) {
    KC_TEMP_FOLDER temp;
    const std::string folder = temp.path + "/state/Studio/Game";  // made on opening
    std::string printed;
    ASSERT_TRUE(fRun(folder, "Render initialised", &printed));
    // The newline comes before a message, not after it, so the output starts with one and has none
    // at the end.
    EXPECT_EQ(printed, "\nRender initialised");
    EXPECT_EQ(fRead(folder + "/game.log"), "\nRender initialised");
    EXPECT_FALSE(std::filesystem::exists(folder + "/game.previous.log"));
}

TEST(LogFile, KeepsThePreviousRunOnly) {
    KC_TEMP_FOLDER temp;
    // Opening moves the existing log to the previous name. The third run therefore replaces "first
    // run" there with "second run".
    for (const char* line : {"first run", "second run", "third run"}) ASSERT_TRUE(fRun(temp.path, line));
    EXPECT_EQ(fRead(temp.path + "/game.log"), "\nthird run");
    EXPECT_EQ(fRead(temp.path + "/game.previous.log"), "\nsecond run");
    int files = 0;
    // The bool adds 1 for a regular file and 0 for anything else.
    for (const auto& entry : std::filesystem::directory_iterator(temp.path)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(LogFile, AFolderThatCannotBeMadeLeavesStandardOutputAlone) {
    KC_TEMP_FOLDER temp;
    // A plain file in the path makes creating the folder fail whatever rights the user has.
    std::ofstream(temp.path + "/blocked") << "a file where the folder should be";
    KC_LOG_FILE file;
    EXPECT_FALSE(file.fOpen(temp.path + "/blocked/Game", "game.log", "game.previous.log"));
    EXPECT_TRUE(file.path.empty());
    EXPECT_FALSE(file.fOpen("", "game.log", "game.previous.log"));
    // Installed anyway, it still prints.
    KC_LOG_SINK* previous = fSetLogSink(&file);
    testing::internal::CaptureStdout();
    fLog("still printed");
    const std::string out = testing::internal::GetCapturedStdout();
    fSetLogSink(previous);
    EXPECT_EQ(out, "\nstill printed");
}

TEST(LogFile, ADestroyedSinkHandsTheLogBackToStandardOutput) {
    KC_TEMP_FOLDER temp;
    // A null sink means standard output. The earlier sink is kept for the end of the test.
    KC_LOG_SINK* previous = fSetLogSink(nullptr);
    {
        KC_LOG_FILE file;
        ASSERT_TRUE(file.fOpen(temp.path, "game.log", "game.previous.log"));
        fSetLogSink(&file);
    }
    testing::internal::CaptureStdout();
    fLog("after the sink");
    const std::string out = testing::internal::GetCapturedStdout();
    // Does two jobs: it restores the earlier sink and returns the current one, which is null only
    // if the destroyed file had uninstalled itself.
    KC_LOG_SINK* current = fSetLogSink(previous);
    EXPECT_EQ(current, nullptr);
    EXPECT_EQ(out, "\nafter the sink");
    EXPECT_EQ(fRead(temp.path + "/game.log"), "");

    // A file that is not the installed sink leaves the installed one alone.
    KC_LOG_CAPTURE capture;
    { KC_LOG_FILE other; }
    // The destructor of other has just run without ever being installed, so it must not have reset
    // the sink to standard output.
    fLog("still captured");
    EXPECT_TRUE(capture.fHasLine("still captured"));
}

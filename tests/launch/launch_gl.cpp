// The built program as a player starts it: from any working folder, installed into a prefix, with
// its data missing, and with the switches of its command line. Each case runs the real program in a
// child process with a home of its own (offscreen video, null audio).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/command_line.h"
#include "tests/harness/temp_folder.h"

#ifndef AMBERFALL_PROGRAM  // a build without the game (the sanitizer build) never runs this suite
#define AMBERFALL_PROGRAM ""
#define KOR_BINARY_DIR ""
#define KOR_CMAKE ""
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = AMBERFALL_PROGRAM;
const fs::path BUILD = KOR_BINARY_DIR;

// A missing prerequisite fails under CI and skips by hand.
#define REQUIRE_OR_SKIP(condition, message)                            \
    do {                                                               \
        if (!(condition)) {                                            \
            const char* ci = std::getenv("CI");                        \
            if (ci && std::strcmp(ci, "true") == 0) FAIL() << message; \
            GTEST_SKIP() << message;                                   \
        }                                                              \
    } while (0)

struct RUN {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    std::string out, err;
};

// True when one of the log's messages (each starts with a line break) equals line.
bool fHasMessage(const std::string& log, const std::string& line) {
    std::istringstream lines(log);
    std::string piece;
    while (std::getline(lines, piece))
        if (piece == line) return true;
    return false;
}

int fCountContaining(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    std::string piece;
    int count = 0;
    while (std::getline(lines, piece)) count += piece.find(text) != std::string::npos;
    return count;
}

std::string fRead(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs program with arguments in folder, with the environment of this test minus the user's
// desktop and folders, plus settings. When stopAt is not empty the program is asked to close
// (SIGTERM, which SDL turns into a quit request) as soon as its log shows that message.
RUN fRun(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder,
         const std::vector<std::string>& settings, const std::string& stopAt = "") {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "HOME" || name.rfind("XDG_", 0) == 0 ||
            name == "SDL_VIDEODRIVER" || name == "SDL_AUDIODRIVER")
            continue;
        environment.push_back(text);
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.insert(environment.end(), settings.begin(), settings.end());

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    RUN run;
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    // A guard against a program that hangs, not a measure of speed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    bool asked = false, killed = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (std::chrono::steady_clock::now() > deadline && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
        if (poll(fds, 2, 1000) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(got));
        }
        if (!asked && !stopAt.empty() && fHasMessage(run.out, stopAt)) {
            kill(child, SIGTERM);
            asked = true;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && !killed) run.status = WEXITSTATUS(status);
    return run;
}

// A regular expression matching text exactly.
std::string fLiteral(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_OR_SKIP(!PROGRAM.empty() && fs::is_regular_file(PROGRAM), "the game is not built: " << PROGRAM);
        REQUIRE_OR_SKIP(fs::is_directory(BUILD / "Resources" / "data"), "no forged Resources in " << BUILD);
        for (const fs::path& folder : {work, home, runtime}) fs::create_directories(folder);
        fs::permissions(runtime, fs::perms::owner_all);
    }
    // The log file of the last run and the one before it.
    fs::path fLogFile() const { return home / ".local/state/Quillwork/Amberfall/amberfall.log"; }
    fs::path fPreviousLogFile() const { return home / ".local/state/Quillwork/Amberfall/amberfall.previous.log"; }

    KOR::KC_TEMP_FOLDER temp;
    fs::path work = fs::path(temp.path) / "work";
    fs::path home = fs::path(temp.path) / "home";
    fs::path runtime = fs::path(temp.path) / "runtime";
    std::vector<std::string> settings{"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + runtime.string()};
};

// The start-up logs every missing resource; none may be missing, wherever the program starts.
void fExpectEveryResource(const RUN& run) {
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fHasMessage(run.out, "Render initialised")) << run.out;
    EXPECT_EQ(fCountContaining(run.out, "No resource"), 0) << run.out;
    EXPECT_EQ(fCountContaining(run.out, "Resource error"), 0) << run.out;
}

TEST_F(Launch, StartsFromAnotherWorkingFolderAndKeepsTheLogOfTheRunBefore) {
    const RUN first = fRun(PROGRAM, {}, work, settings, "Start");
    fExpectEveryResource(first);
    EXPECT_TRUE(fHasMessage(first.out, "Game data " + BUILD.string() + "/")) << first.out;
    EXPECT_TRUE(fs::is_empty(work)) << "the working folder is not the game's to write in";
    EXPECT_EQ(fRead(fLogFile()), first.out);

    const RUN second = fRun(PROGRAM, {}, work, settings, "Start");
    fExpectEveryResource(second);
    EXPECT_EQ(fRead(fLogFile()), second.out);
    EXPECT_EQ(fRead(fPreviousLogFile()), first.out);
}

TEST_F(Launch, WithoutItsDataSaysWhereItLookedAndCreatesNothing) {
    // A copy of the program with nothing beside it: the build's own Resources stay where they are.
    const fs::path alone = fs::path(temp.path) / "alone";
    fs::create_directories(alone / "bin");
    fs::copy_file(PROGRAM, alone / "bin/amberfall");
    const RUN run = fRun((alone / "bin/amberfall").string(), {}, work, settings);

    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::string line = "No game data: no Resources folder in " + (alone / "bin").string() + "/ or " +
                             (alone / "share/amberfall").string() + "/; scripts/build makes them";
    EXPECT_TRUE(fHasMessage(run.out, line)) << run.out;
    EXPECT_EQ(fCountContaining(run.out, "Resources"), 1) << run.out;
    EXPECT_FALSE(fHasMessage(run.out, "Window initialised")) << "no empty window: " << run.out;
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(alone), fs::recursive_directory_iterator()), 2)
        << "nothing beside bin/amberfall";
    EXPECT_TRUE(fHasMessage(fRead(fLogFile()), line)) << "the log file has the reason too";
}

TEST_F(Launch, CommandLineSwitches) {
    struct CASE {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // a regular expression over standard output
        std::string err;  // and over the error output
    } cases[] = {
        {{"--help"}, 0, fLiteral(fHelpText()), ""},
        {{"--version"}, 0, R"(Amberfall \d+\.\d+\.\d+\n)", ""},
        {{"--bogus"}, 2, "", "amberfall: unknown switch '--bogus'\n\nUsage: amberfall [\\s\\S]*--help[\\s\\S]*"},
        {{"--help=1"}, 2, "", "amberfall: --help takes no value\n\nUsage: amberfall [\\s\\S]*"},
        {{"stray"}, 2, "", "amberfall: unexpected argument 'stray'\n\nUsage: amberfall [\\s\\S]*"},
        {{"--editor", "--level", "duo.xml"},
         2,
         "",
         "amberfall: --editor and --level cannot be given together\n\nUsage: amberfall [\\s\\S]*"},
    };
    for (const CASE& c : cases) {
        const RUN run = fRun(PROGRAM, c.arguments, work, settings);
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_TRUE(std::regex_match(run.out, std::regex(c.out))) << c.arguments[0] << ":\n" << run.out;
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << c.arguments[0] << ":\n" << run.err;
    }
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_TRUE(fs::is_empty(home)) << "answering the command line writes no log file";
}

TEST_F(Launch, InstallsIntoAPrefixAndRunsFromThere) {
    const fs::path prefix = fs::path(temp.path) / "prefix";
    const std::string install =
        std::string(KOR_CMAKE) + " --install '" + BUILD.string() + "' --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;

    const fs::path share = prefix / "share";
    const fs::path desktop = share / "applications/com.quillwork.Amberfall.desktop";
    const fs::path metainfo = share / "metainfo/com.quillwork.Amberfall.metainfo.xml";
    for (const fs::path& file : {prefix / "bin/amberfall", share / "amberfall/pack_keys.xml", desktop, metainfo})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_TRUE(fs::is_directory(share / "amberfall/Resources/data")) << "the Resources are installed";

    // Every icon size the forge draws is installed where the desktop looks for it.
    for (int size : {256, 128, 64, 48, 32}) {
        const std::string relative =
            std::to_string(size) + "x" + std::to_string(size) + "/apps/com.quillwork.Amberfall.png";
        ASSERT_TRUE(fs::is_regular_file(share / "icons/hicolor" / relative)) << relative;
        EXPECT_TRUE(fRead(share / "icons/hicolor" / relative) == fRead(BUILD / "icons/hicolor" / relative))
            << relative << " is not the forged icon";
    }

    // The menu's words in every language of the catalogues, the version filled in.
    const std::string entry = fRead(desktop);
    for (const char* line : {"Name=Amberfall", "Exec=amberfall", "Icon=com.quillwork.Amberfall",
                             "Categories=Game;BoardGame;", "Comment=", "Comment[ru]=", "Comment[de]=Sammle Paare",
                             "GenericName[ja]=麻雀ソリティア", "Comment[zh_CN]=", "Keywords[pt_BR]=", "Comment[uk]="})
        EXPECT_NE(entry.find(std::string("\n") + line), std::string::npos) << line << " in\n" << entry;
    EXPECT_EQ(entry.find("\nName["), std::string::npos) << "the name is the same in every language";
    const std::string about = fRead(metainfo);
    for (const char* element : {"<summary xml:lang=\"fr\">", "<p xml:lang=\"tr\">", "<release version=\""})
        EXPECT_NE(about.find(element), std::string::npos) << element << " in\n" << about;
    EXPECT_EQ(about.find("@PROJECT_VERSION@"), std::string::npos);
    const bool haveDesktopTool = std::system("command -v desktop-file-validate >/dev/null") == 0;
    const bool haveAppstreamTool = std::system("command -v appstreamcli >/dev/null") == 0;
    REQUIRE_OR_SKIP(haveDesktopTool && haveAppstreamTool,
                    "desktop-file-validate or appstreamcli is missing (scripts/setup)");
    EXPECT_EQ(std::system(("desktop-file-validate '" + desktop.string() + "'").c_str()), 0);
    EXPECT_EQ(std::system(("appstreamcli validate --no-net --strict '" + metainfo.string() + "' >/dev/null").c_str()),
              0);

    const RUN run = fRun((prefix / "bin/amberfall").string(), {}, "/", settings, "Start");
    fExpectEveryResource(run);
    EXPECT_TRUE(fHasMessage(run.out, "Game data " + (share / "amberfall").string() + "/")) << run.out;
    // The installed game finds its window icon in share/icons, beside its data folder.
    EXPECT_EQ(run.out.find("No window icon"), std::string::npos) << run.out;
}

}  // namespace

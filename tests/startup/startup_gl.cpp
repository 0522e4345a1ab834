// The built game started as a new player would start it, in bad surroundings: a copy of the
// program beside the forged Resources (a pack replaced where a case damages it), a fresh HOME, and
// the display, video driver and signals each case asks for. Every case must end in a clear line and
// the right exit status, never hang.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/prerequisite.h"
#include "tests/harness/temp_folder.h"

#ifndef KOR_GAME_PROGRAM
#define KOR_GAME_PROGRAM ""
#endif

namespace {

namespace fs = std::filesystem;

struct GAME_RUN {
    bool finished = false;  // false: it was still running at the deadline and was killed
    bool exited = false;
    int status = -1;  // exit status when exited
    int signal = 0;   // the signal that ended it otherwise
    std::string out, err;
};

std::string fRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameStartup : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path resources = KOR_RESOURCES_DIR;
        const fs::path program = KOR_GAME_PROGRAM;
        if (!fs::exists(resources / "data" / "tiles") || !fs::exists(program))
            KC_PREREQUISITE_MISSING() << "the game and its forged resources are needed: " << program << ", "
                                      << resources;
        // The program is copied, not linked: it finds its data beside its own real path.
        game = temp.path + "/game";
        home = temp.path + "/home";
        fs::remove_all(game);
        fs::remove_all(home);
        fs::create_directories(game);
        fs::copy_file(program, game + "/amberfall");
        fs::copy_file(resources.parent_path() / "pack_keys.xml", game + "/pack_keys.xml");
        for (const auto& entry : fs::recursive_directory_iterator(resources)) {
            const fs::path target = game / fs::path("Resources") / fs::relative(entry.path(), resources);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        fs::create_directories(home);
    }

    // Replaces a file of the copy with bytes of its own ("" removes it).
    void fReplace(const std::string& relative, const std::string& bytes, bool remove = false) {
        const fs::path path = game + "/" + relative;
        const std::string original = fs::is_symlink(path) ? fRead(fs::read_symlink(path)) : fRead(path.string());
        fs::remove(path);
        if (!remove)
            std::ofstream(path, std::ios::binary)
                << (bytes == "half" ? original.substr(0, original.size() / 2) : bytes);
    }

    // Runs the copy with env (on top of a clean environment) until it ends or seconds pass; when
    // termWhen appears in its output, it is sent SIGTERM.
    GAME_RUN fRun(const std::map<std::string, std::string>& env, int seconds, const std::string& termWhen = "") {
        const std::string outPath = temp.path + "/out.txt", errPath = temp.path + "/err.txt";
        std::vector<std::string> pairs = {"HOME=" + home, "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy",
                                          "XDG_RUNTIME_DIR=" + temp.path};
        for (const auto& [key, value] : env) pairs.push_back(key + "=" + value);
        std::vector<char*> envp;
        for (std::string& pair : pairs) envp.push_back(pair.data());
        envp.push_back(nullptr);
        const std::string programPath = game + "/amberfall";
        char* argv[] = {const_cast<char*>(programPath.c_str()), nullptr};

        const pid_t pid = fork();
        if (pid == 0) {
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            if (chdir(game.c_str()) != 0) _exit(127);
            execve(programPath.c_str(), argv, envp.data());
            _exit(127);
        }
        GAME_RUN run;
        bool termSent = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                run.finished = true;
                break;
            }
            if (!termWhen.empty() && !termSent && fRead(outPath).find(termWhen) != std::string::npos) {
                kill(pid, SIGTERM);
                termSent = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!run.finished) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        run.exited = WIFEXITED(status);
        run.status = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.out = fRead(outPath);
        run.err = fRead(errPath);
        return run;
    }

    KOR::KC_TEMP_FOLDER temp;
    std::string game, home;
};

TEST_F(GameStartup, WithoutADisplayItSaysSoAndExitsNonZero) {
    const GAME_RUN run = fRun({}, 60);
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_TRUE(run.exited);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("No display: DISPLAY and WAYLAND_DISPLAY are not set"), std::string::npos) << run.out;
}

TEST_F(GameStartup, AVideoDriverWithoutWindowsEndsNonZero) {
    const GAME_RUN run = fRun({{"SDL_VIDEODRIVER", "dummy"}}, 60);
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_TRUE(run.exited);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("No window: the frame loop does not start"), std::string::npos) << run.out;
}

// A driver without what the render device needs (Mesa hides the extension when told): the start
// ends at once with one line naming it and exit status 1, instead of trying again every frame;
// nothing that was never made is deleted on the way out.
TEST_F(GameStartup, ADriverLackingWhatTheRendererNeedsEndsTheStartWithItsName) {
    const GAME_RUN run =
        fRun({{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_EXTENSION_OVERRIDE", "-GL_ARB_ES2_compatibility"}}, 60);
    ASSERT_TRUE(run.finished) << run.out.substr(0, 4000);
    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\nCan't create device: the graphics driver lacks GL_ARB_ES2_compatibility"),
              std::string::npos)
        << run.out;
    size_t attempts = 0;
    for (size_t at = run.out.find("Can't create device"); at != std::string::npos;
         at = run.out.find("Can't create device", at + 1))
        ++attempts;
    EXPECT_EQ(attempts, 1u) << run.out.substr(0, 4000);
    EXPECT_NE(run.out.find("Start-up failed: the frame loop does not start"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("epoxy"), std::string::npos) << run.err;
}

// A driver that offers no context of the kind the device draws with (Mesa lowers its version when
// an extension of GL 3.3 is hidden): the line says what the game needs, and the program exits 1.
TEST_F(GameStartup, ADriverWithoutTheContextTheRendererNeedsSaysWhichAndExitsNonZero) {
    const GAME_RUN run = fRun(
        {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_EXTENSION_OVERRIDE", "-GL_ARB_explicit_attrib_location"}}, 60);
    ASSERT_TRUE(run.finished) << run.out.substr(0, 4000);
    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("; the game needs an OpenGL 3.3 core context"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("No window: the frame loop does not start"), std::string::npos) << run.out;
}

TEST_F(GameStartup, SigtermEndsTheGameCleanlyAndTheSoundDeviceIsClosed) {
    const GAME_RUN run = fRun({{"SDL_VIDEODRIVER", "offscreen"}}, 120, "\nStart");
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("AL closed"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("alc_cleanup"), std::string::npos) << run.err;
}

TEST_F(GameStartup, APackItCannotRunWithoutStopsTheStartWithItsNameAndCause) {
    struct CASE {
        const char* file;
        const char* bytes;  // "half": the first half of the real file
        bool remove;
        const char* line;
    } cases[] = {
        {"Resources/data/tiles", "", true, "\"data/tiles\" cannot be used"},
        {"Resources/XML/levels", "half", false, "\"XML/levels\" cannot be used"},
        {"pack_keys.xml", "\x01garbage", false, "pack_keys.xml is damaged"},
        {"pack_keys.xml", "", true, "pack_keys.xml is missing"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();  // a fresh copy for each case
        fReplace(c.file, c.bytes, c.remove);
        const GAME_RUN run = fRun({{"SDL_VIDEODRIVER", "offscreen"}}, 120);
        ASSERT_TRUE(run.finished) << run.out;
        EXPECT_TRUE(run.exited);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.out.find("Amberfall cannot run: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Start-up failed: the frame loop does not start"), std::string::npos) << run.out;
    }
}

}  // namespace

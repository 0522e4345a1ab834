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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/zip_archive.h"
#include "tests/harness/pack_fixture.h"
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

    // Writes the copy's password pack (a path under Resources/) again with one entry's bytes changed
    // by damage; flip: that entry goes first and one bit of its stored data is flipped instead, as a
    // failing disk or a bad download leaves it.
    void fDamageEntry(const std::string& pack, const std::string& entry, std::string (*damage)(const std::string&),
                      bool flip = false) {
        pugi::xml_document keys;
        ASSERT_TRUE(keys.load_file((game + "/pack_keys.xml").c_str()));
        const std::string password =
            keys.child("pack_keys").find_child_by_attribute("pack", "name", pack.c_str()).attribute("password").value();
        const std::string path = game + "/Resources/" + pack;
        std::vector<std::string> names;
        ASSERT_TRUE(KOR::fZipListEntries(path, names));
        KOR::KC_ENTRIES entries;
        for (const std::string& name : names) {
            unsigned char* bytes = nullptr;
            size_t size = 0;
            ASSERT_EQ(KOR::fZipReadEntry(path, name, password.c_str(), bytes, size), KOR::KC_ZIP_READ::OK) << name;
            std::string content(reinterpret_cast<char*>(bytes), size);
            std::free(bytes);
            if (name != entry)
                entries.emplace_back(name, content);
            else
                entries.insert(entries.begin(), {name, flip ? content : damage(content)});
        }
        ASSERT_EQ(entries.front().first, entry) << "the pack holds " << entry;
        fs::remove(path);
        KOR::fWriteZip(path, entries, password);
        if (!flip) return;
        std::string archive = fRead(path);
        archive[30 + entry.size() + 12 + 100] ^= 0x04;
        std::ofstream(path, std::ios::binary) << archive;
    }

    // Starts the copy with env on top of a clean environment; its output goes to files.
    pid_t fStart(const std::map<std::string, std::string>& env) {
        std::vector<std::string> pairs = {"HOME=" + home, "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy",
                                          "XDG_RUNTIME_DIR=" + temp.path};
        for (const auto& [key, value] : env) pairs.push_back(key + "=" + value);
        std::vector<char*> envp;
        for (std::string& pair : pairs) envp.push_back(pair.data());
        envp.push_back(nullptr);
        const std::string programPath = game + "/amberfall";
        char* argv[] = {const_cast<char*>(programPath.c_str()), nullptr};
        // The output of a run before must not be taken for this one's.
        fs::remove(fOutPath());
        fs::remove(fErrPath());
        const pid_t pid = fork();
        if (pid == 0) {
            int out = open(fOutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(fErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            if (chdir(game.c_str()) != 0) _exit(127);
            execve(programPath.c_str(), argv, envp.data());
            _exit(127);
        }
        return pid;
    }
    std::string fOutPath() const { return temp.path + "/out.txt"; }
    std::string fErrPath() const { return temp.path + "/err.txt"; }

    // Waits for the started copy until it ends or seconds pass (then it is killed); when termWhen
    // appears in its output, it is sent SIGTERM.
    GAME_RUN fWait(pid_t pid, double seconds, const std::string& termWhen = "") {
        GAME_RUN run;
        bool termSent = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                run.finished = true;
                break;
            }
            if (!termWhen.empty() && !termSent && fRead(fOutPath()).find(termWhen) != std::string::npos) {
                kill(pid, SIGTERM);
                termSent = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!run.finished) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        run.exited = WIFEXITED(status);
        run.status = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.out = fRead(fOutPath());
        run.err = fRead(fErrPath());
        return run;
    }

    GAME_RUN fRun(const std::map<std::string, std::string>& env, int seconds, const std::string& termWhen = "") {
        return fWait(fStart(env), seconds, termWhen);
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

// A display number no X server uses (neither its socket nor its lock file exists).
std::string fFreeDisplay(int from) {
    for (int n = from; n < from + 100; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
    return {};
}

TEST_F(GameStartup, ADisplayWhereNoServerAnswersSaysSoAndExitsNonZero) {
    // SDL once fell back to its offscreen driver, and the game ran unseen for ever.
    const std::string display = fFreeDisplay(170);
    ASSERT_FALSE(display.empty());
    const GAME_RUN run = fRun({{"DISPLAY", display}}, 30);
    ASSERT_TRUE(run.finished) << "still running, unseen:\n" << run.out;
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("No display: no X server answers at DISPLAY=" + display), std::string::npos) << run.out;
}

// An X server of the test's own, so that the fatal error box really shows.
class XVFB {
public:
    XVFB() {
        display = fFreeDisplay(120);
        if (display.empty()) return;
        pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24", nullptr);
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready = fs::exists(socket);
    }
    ~XVFB() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    // The windows xdotool finds with these search options.
    std::set<std::string> fWindows(const std::string& options) const {
        const std::string command = "DISPLAY=" + display + " xdotool search " + options + " 2>/dev/null";
        std::set<std::string> ids;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return ids;
        std::string id;
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            if (c != '\n') {
                id += static_cast<char>(c);
            } else if (!id.empty()) {
                ids.insert(id);
                id.clear();
            }
        }
        pclose(pipe);
        return ids;
    }
    // The error boxes: windows named "Amberfall" that are not the game's own (whose class it names).
    int fBoxes() const {
        int boxes = 0;
        const std::set<std::string> game = fWindows("--class amberfall");
        for (const std::string& id : fWindows("--name '^Amberfall$'")) boxes += game.count(id) == 0;
        return boxes;
    }
    // Waits up to seconds until an error box shows (or none does).
    bool fAwaitBox(bool shown, double seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            if ((fBoxes() > 0) == shown) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    std::string display;
    pid_t pid = -1;
    bool ready = false;
};

TEST_F(GameStartup, TheFatalErrorBoxEndsWhenTheGameIsToldToStopOrKilled) {
    // SDL waits for its box where SIGTERM does not reach, and shows it from a process of its own
    // that outlived a killed game.
    XVFB x;
    if (!x.ready) KC_PREREQUISITE_MISSING() << "Xvfb cannot start a server on " << x.display;
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGKILL");
        SetUp();
        fReplace("Resources/data/tiles", "", true);
        const pid_t pid = fStart({{"DISPLAY", x.display}});
        ASSERT_TRUE(x.fAwaitBox(true, 60)) << "the box shows\n" << fRead(fOutPath());
        kill(pid, signal);
        // A guard against a game that never ends, generous for a loaded machine: it took 0.1 s.
        const GAME_RUN run = fWait(pid, 15.0);
        EXPECT_TRUE(run.finished) << "the game ends when told to\n" << run.out;
        if (signal == SIGTERM) {
            EXPECT_EQ(run.status, 1) << run.out;
        }
        EXPECT_TRUE(x.fAwaitBox(false, 15.0)) << "no box is left behind";
    }
}

TEST_F(GameStartup, OneDamagedEntryTheGameCannotRunWithoutStopsTheStartWithItsName) {
    // Once: no text and a busy core (consts.xml), blank labels (strings.xml), invisible tiles (a
    // tile set, or a stray damaged picture shadowing it), all without a word.
    auto garbage = [](const std::string&) { return std::string("\x01\x02 not what it was"); };
    auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    struct CASE {
        const char* pack;
        const char* entry;
        std::string (*damage)(const std::string&);
        bool flip;
        const char* line;
    } cases[] = {
        {"XML/config", "consts.xml", half, false, "The game data file \"consts.xml\" in XML/config is damaged"},
        {"XML/config", "strings.xml", nullptr, true, "The game data file \"strings.xml\" in XML/config cannot be read"},
        {"data/fonts", "regular_font_0.png", half, false,
         "The game data file \"regular_font_0.png\" in data/fonts is damaged: it does not decode as a picture"},
        {"data/tiles", "tileset_classic.png", garbage, false,
         "The game data file \"tileset_classic.png\" in data/tiles is damaged"},
        {"data/tiles", "tiles.xml", garbage, false, "The game data file \"tiles.xml\" in data/tiles is damaged"},
        {nullptr, "Resources/data/tileset_numbers.png", nullptr, false,
         "The game data file \"tileset_numbers.png\" in data is damaged"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        if (c.pack)
            ASSERT_NO_FATAL_FAILURE(fDamageEntry(c.pack, c.entry, c.damage, c.flip));
        else
            std::ofstream(game + "/" + c.entry, std::ios::binary) << "a stray picture, cut sh";
        // A start that went on regardless is stopped once it reaches the frame loop.
        const GAME_RUN run = fRun({{"SDL_VIDEODRIVER", "offscreen"}}, 120, "\nStart\n");
        ASSERT_TRUE(run.finished) << run.out;
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("Amberfall cannot run: " + std::string(c.line)), std::string::npos) << run.out;
    }
    // A picture the game can do without stands in as the default texture, with a line naming it.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fDamageEntry("data/btns", "PlayButton.png", half));
    const std::string line = "Picture PlayButton.png in data/btns is damaged: the default texture stands in";
    const GAME_RUN run = fRun({{"SDL_VIDEODRIVER", "offscreen"}}, 60, line);
    EXPECT_EQ(run.status, 0) << "it ran until told to stop\n" << run.out;
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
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

#include "engine/platform/message_box.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace KOR {

namespace {

bool fHasDesktop() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

volatile sig_atomic_t gStopAsked = 0;
void fAskToStop(int) { gStopAsked = 1; }
// The box's own process group: itself and the process SDL shows the box from.
void fEndBoxGroup(int) { kill(0, SIGKILL); }

// In the box's process: shows the box, then ends. It dies with the game: when the game is gone
// (killed, even with SIGKILL) the box goes too, with everything SDL started for it.
[[noreturn]] void fRunBox(pid_t game, const std::string& title, const std::string& text) {
    setpgid(0, 0);
    struct sigaction end = {};
    end.sa_handler = fEndBoxGroup;
    sigaction(SIGTERM, &end, nullptr);
    sigaction(SIGINT, &end, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) fEndBoxGroup(0);  // the game went before the line above took hold
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
    _exit(shown ? 0 : 1);
}

}  // namespace

bool fShowErrorBox(const std::string& title, const std::string& text) {
    if (!fHasDesktop()) return false;
    // A request to stop that came before is not kept waiting behind the box either.
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_QuitRequested()) return false;
    // SDL waits for its box where no signal reaches: the box is shown from a process of its own,
    // and a request to stop (SIGTERM, SIGINT) while it shows ends the box and returns.
    gStopAsked = 0;
    struct sigaction ask = {}, oldTerm = {}, oldInt = {};
    ask.sa_handler = fAskToStop;
    sigaction(SIGTERM, &ask, &oldTerm);
    sigaction(SIGINT, &ask, &oldInt);
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box == 0) fRunBox(game, title, text);
    bool shown = false;
    if (box > 0) {
        // Its group from here too, so that no signal can come before the box has made it.
        setpgid(box, box);
        int status = 0;
        for (;;) {
            const pid_t done = waitpid(box, &status, WNOHANG);
            if (done == box) {
                shown = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                break;
            }
            if (done < 0 && errno != EINTR) break;
            if (gStopAsked) {
                kill(-box, SIGKILL);
                waitpid(box, &status, 0);
                shown = true;
                break;
            }
            usleep(20 * 1000);
        }
    }
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    return shown;
}

}  // namespace KOR

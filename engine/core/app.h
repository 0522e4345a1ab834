#pragma once
// The application object: engine start-up, the engine settings and the paced frame loop (update
// steps capped by the UPS limit with a wait, frames capped by the FPS limit by skipping). While
// nothing moves the loop rests: it waits for the next event or the next change the game expects
// instead of making passes that would draw the same picture.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/timer.h"

namespace KOR {

struct KC_TEXTURE;
class KC_RENDER_BACKEND;
class KC_AUDIO_BACKEND;
class KC_INPUT;
class KC_WINDOW;
class KC_RENDER;
class KC_RANDOM;
class KC_MIXER;
class KC_RESOURCE_LOADER;

class KC_APP {
public:
    KC_APP();
    ~KC_APP();
    KC_APP(const KC_APP&) = delete;
    KC_APP& operator=(const KC_APP&) = delete;

    // Brings the engine up in a fixed order, logging each step; returns 0. A second start first
    // releases what the first one made. A render device that can never be made stops the start
    // there: -1, a message box, exit status 1.
    int fStart(const std::string& title);
    // Releases the engine instances this application made, the loader's resources before the render
    // device and the mixer's audio device with it, in the reverse order of their making; the
    // globals that pointed to them become null. Safe to call again.
    void fRelease();
    // Runs passes until running is cleared, waiting between them (fPass, then fWait); in the browser
    // the page runs the passes alone, one per frame of its own, and the call does not return there
    // (engine/platform/frame_loop.h).
    void fRun();
    // One pass of the loop without waiting: an update step when one is due, then a render step. A
    // platform that runs the frame loop itself (a browser's frame callback) calls this alone, and
    // calls it again after fWaitSeconds(), or sooner when an event comes.
    void fPass();
    // Waits after a pass: while anything moves, until the next paced update is due; at rest (see
    // fResting), then until an event comes or the next change the game said it expects, whichever
    // is first (at most LONGEST_REST).
    void fWait();
    // The seconds fWait would wait now at most: the time the next pass may be put off.
    float fWaitSeconds() const;
    // Whether the loop may rest after the pass just run: the game's last update said nothing would
    // change for a while (quietFor), that update brought no input, a frame drawn after it showed
    // nothing new (or the window is hidden), and the render device owes the window no frame.
    bool fResting() const;
    void fSetResolution(int width, int height, bool full);
    int fAddPack(const char* path, const char* password);
    KC_TEXTURE* fSubscribeImage(const char* name);
    int fUnsubscribeImage(KC_TEXTURE* texture);
    void LoadEngineConfig();
    void fSaveEngineConfig();
    // documents folder / company / game
    std::string fSettingsFolder() const;

    bool fIsUpdateDue();
    void fUpdateStep();
    bool fIsRenderDue();
    void fRenderStep();

    bool fullScreen = false;
    bool desktopFullScreen = false;
    bool running = false;
    std::string gameName = "Tessel Game";
    std::string companyName = "Tessel";
    int screenWidth = 0, screenHeight = 0;
    int resolutionWidth = 1024, resolutionHeight = 768;
    int measuredFps = 0;
    int fpsLimit = 60;
    int measuredUps = 0;
    int upsLimit = 0;
    float renderAccumulator = 0.0f;
    float updateAccumulator = 0.0f;
    KC_TIMER pacingTimer;
    int framesThisSecond = 0;
    int updatesThisSecond = 0;
    // Set by the game's update callback, which each update starts at 0: how many seconds nothing
    // will change unless the player does something (FOREVER: nothing is waiting to change). 0
    // means something moves, and so does a game that says nothing.
    float quietFor = 0.0f;
    static constexpr float FOREVER = std::numeric_limits<float>::infinity();
    // The longest rest between two passes, whatever the game expects: a request to stop that
    // reached the program on another thread is answered by then.
    static constexpr float LONGEST_REST = 0.2f;

    // Test seam: the render backend the next fStart hands to the device (null: OpenGL).
    std::unique_ptr<KC_RENDER_BACKEND> renderBackend;
    // Test seam: the audio backend the next fStart hands to the mixer (null: SDL).
    std::unique_ptr<KC_AUDIO_BACKEND> audioBackend;

private:
    // The seconds from now to the next paced update (0 when it is due, or with no UPS limit).
    float fUntilUpdate() const;

    bool _inputCame = false;         // the last update's message pump brought events, or some wait
    bool _drawnSinceUpdate = false;  // a frame was drawn after the last update
    uint32_t _updatedAt = 0;         // the platform's milliseconds at the last update
    bool _rested = false;            // the loop rested after the last pass: a new second of pacing begins
    bool _restEnded = false;         // this pass is the first after a rest
    std::unique_ptr<KC_INPUT> _input;
    std::unique_ptr<KC_WINDOW> _window;
    std::unique_ptr<KC_RENDER> _render;
    std::unique_ptr<KC_TIMER> _timer;
    std::unique_ptr<KC_RANDOM> _random;
    std::unique_ptr<KC_MIXER> _mixer;
    std::unique_ptr<KC_RESOURCE_LOADER> _loader;
};

// The application, constructed on first use.
KC_APP* kcAPP();

}  // namespace KOR

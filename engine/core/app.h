#pragma once
// The application object: engine start-up, the engine settings and the paced frame loop (update
// steps capped by the UPS limit with a sleep, frames capped by the FPS limit by skipping).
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
    // Runs passes until running is cleared.
    void fRun();
    // One pass of the loop: an update step, then a render step.
    void fPass();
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

    // Test seam: the render backend the next fStart hands to the device (null: OpenGL).
    std::unique_ptr<KC_RENDER_BACKEND> renderBackend;
    // Test seam: the audio backend the next fStart hands to the mixer (null: SDL).
    std::unique_ptr<KC_AUDIO_BACKEND> audioBackend;

private:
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

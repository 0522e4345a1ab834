#include "engine/platform/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/mixing_audio_backend.h"
#include "engine/core/log.h"

namespace KOR {

namespace {

// About 23 ms at 44.1 kHz: short enough that a click answers at once, long enough that a loaded
// machine does not starve the output.
constexpr int OUTPUT_FRAMES = 1024;

class KC_SDL_AUDIO_BACKEND;
// The backend playing on an SDL output, or waiting for one since its device went away: the one
// the device events are about.
KC_SDL_AUDIO_BACKEND* gPlaying = nullptr;

class KC_SDL_AUDIO_BACKEND : public KC_MIXING_AUDIO_BACKEND {
public:
    ~KC_SDL_AUDIO_BACKEND() override {
        // The audio thread mixes from this object's state: it stops before that state goes.
        fCloseOutput();
    }

    void fDeviceEvent(const SDL_AudioDeviceEvent& event) {
        if (event.iscapture) return;
        if (event.type == SDL_AUDIODEVICEREMOVED) {
            if (!_output || event.which != _output) return;
            // The mix keeps every source where it was; only the output it feeds is new. SDL is
            // started again too: a sound server that went away leaves its connection dead.
            fStopDevice();
            fQuitAudio();
            _lost = true;
            if (fInitAudio() && fStartDevice())
                fLog("The sound device went away: the sound goes on through the default device");
            else
                fLog("The sound device went away and no other answers: the game goes on silent");
        } else if (event.type == SDL_AUDIODEVICEADDED && _lost) {
            if ((_audio || fInitAudio()) && fStartDevice()) fLog("A sound device came: the sound goes on through it");
        }
    }

protected:
    bool fOpenOutput(int& rate) override {
        if (!fInitAudio()) return false;
        if (!fStartDevice()) {
            fQuitAudio();
            return false;
        }
        rate = OUTPUT_RATE;
        gPlaying = this;
        return true;
    }

    void fCloseOutput() override {
        fStopDevice();
        fQuitAudio();
        _lost = false;
        if (gPlaying == this) gPlaying = nullptr;
    }

private:
    bool fInitAudio() {
        if (!_audio) _audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return _audio;
    }

    void fQuitAudio() {
        if (_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _audio = false;
    }

    bool fStartDevice() {
        SDL_AudioSpec want{};
        want.freq = OUTPUT_RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = OUTPUT_FRAMES;
        want.callback = fFeed;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts the float stereo at 44.1 kHz to whatever the device runs at, with a better
        // resampler than the mixer's, which then never resamples the game's effects.
        _output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!_output) return false;
        _lost = false;
        SDL_PauseAudioDevice(_output, 0);
        return true;
    }

    void fStopDevice() {
        if (!_output) return;
        SDL_PauseAudioDevice(_output, 1);
        SDL_CloseAudioDevice(_output);
        _output = 0;
    }

    static void fFeed(void* self, Uint8* stream, int bytes) {
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        static_cast<KC_SDL_AUDIO_BACKEND*>(self)->fMix(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID _output = 0;
    bool _audio = false;  // this backend holds SDL's audio subsystem
    bool _lost = false;   // its device went away and no other has been opened yet
};

}  // namespace

KC_AUDIO_BACKEND* fCreateSdlAudioBackend() { return new KC_SDL_AUDIO_BACKEND; }

void fSdlAudioDeviceEvent(const SDL_AudioDeviceEvent& event) {
    if (gPlaying) gPlaying->fDeviceEvent(event);
}

}  // namespace KOR

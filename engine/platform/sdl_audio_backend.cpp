#include "engine/platform/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include "engine/audio/mixing_audio_backend.h"

namespace KOR {

namespace {

// About 23 ms at 44.1 kHz: short enough that a click answers at once, long enough that a loaded
// machine does not starve the output.
constexpr int OUTPUT_FRAMES = 1024;

class KC_SDL_AUDIO_BACKEND : public KC_MIXING_AUDIO_BACKEND {
public:
    ~KC_SDL_AUDIO_BACKEND() override {
        // The audio thread mixes from this object's state: it stops before that state goes.
        fCloseOutput();
    }

protected:
    bool fOpenOutput(int& rate) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = OUTPUT_RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = OUTPUT_FRAMES;
        want.callback = fFeed;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Float stereo is converted by SDL when the device wants another format; its own rate is
        // taken instead of a second resampling.
        _output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!_output) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        rate = have.freq;
        SDL_PauseAudioDevice(_output, 0);
        return true;
    }

    void fCloseOutput() override {
        if (!_output) return;
        SDL_PauseAudioDevice(_output, 1);
        SDL_CloseAudioDevice(_output);
        _output = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void fFeed(void* self, Uint8* stream, int bytes) {
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        static_cast<KC_SDL_AUDIO_BACKEND*>(self)->fMix(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID _output = 0;
};

}  // namespace

KC_AUDIO_BACKEND* fCreateSdlAudioBackend() { return new KC_SDL_AUDIO_BACKEND; }

}  // namespace KOR

/*
 * Carries the mixer's audio calls to OpenAL, with one device and one context held behind the
 * handle 1 and sources and buffers passed through under their OpenAL names. The device is opened
 * first, then the context is created and made current, since the source, buffer and listener calls
 * act on the current context. Sources are counted here against the number asked for at context
 * creation, and a refusal is remembered until the error is next read. Teardown runs the other way:
 * context, then device.
 */
#include "engine/platform/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

namespace KOR {

namespace {

// One device and one context per backend: the mixer opens no more. Their handles are 1.
class KC_OPENAL_BACKEND : public KC_AUDIO_BACKEND {
public:
    uint32_t fOpenDevice() override {
        // A repeated call keeps the device already open and returns the same handle.
        if (!_device) _device = alcOpenDevice(nullptr);
        return _device ? 1 : 0;
    }
    void fCloseDevice(uint32_t device) override {
        if (!device || !_device) return;
        // OpenAL does not close a device that still has contexts, so the context has to be
        // destroyed before this.
        alcCloseDevice(_device);
        _device = nullptr;
    }
    uint32_t fCreateContext(uint32_t device, const KC_SOURCE_COUNTS& sources) override {
        if (!device || !_device) return 0;
        // An existing context is kept, whatever counts a later call asks for. In the list below
        // the first closing 0 is the number of sends and the second ends the list.
        if (!_context) {
            // Each effect send costs every voice of the context its own filters and gains.
            const ALCint attributes[] = {
                ALC_MONO_SOURCES, sources.mono, ALC_STEREO_SOURCES, sources.stereo, ALC_MAX_AUXILIARY_SENDS, 0, 0};
            _context = alcCreateContext(_device, attributes);
            _sourceLimit = sources.mono + sources.stereo;
        }
        return _context ? 1 : 0;
    }
    void fDestroyContext(uint32_t context) override {
        if (!context || !_context) return;
        alcDestroyContext(_context);
        _context = nullptr;
        // Sources go with their context, so the count starts again from zero for the next one.
        _liveSources = 0;
    }
    void fMakeCurrent(uint32_t context) override { alcMakeContextCurrent(context ? _context : nullptr); }
    int fDeviceError(uint32_t device) override {
        // Device errors are kept apart from the source and buffer errors that fTakeError reads.
        return device && _device ? static_cast<int>(alcGetError(_device)) : ALC_NO_ERROR;
    }
    bool fHasContext() override { return alcGetCurrentContext() != nullptr; }

    void fSetListenerPosition(const float position[3]) override { alListenerfv(AL_POSITION, position); }
    void fSetListenerVelocity(const float velocity[3]) override { alListenerfv(AL_VELOCITY, velocity); }
    void fSetListenerOrientation(const float at[3], const float up[3]) override {
        // OpenAL takes both vectors as one array of six, the facing direction before the up
        // direction.
        const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    uint32_t fCreateSource() override {
        // Some OpenAL Soft versions treat the asked counts as a floor and hand out more; the count
        // is kept here so that every device refuses alike.
        if (_liveSources >= _sourceLimit) {
            _outOfSources = true;
            return 0;
        }
        ALuint source = 0;
        alGenSources(1, &source);
        // The name stays 0 when OpenAL fails to make a source, and such a failure takes no place
        // in the count. With 30 mono and 2 stereo asked for, the 33rd live source is refused above
        // without reaching OpenAL.
        if (source) ++_liveSources;
        return source;
    }
    void fDeleteSource(uint32_t source) override {
        ALuint name = source;
        alDeleteSources(1, &name);
        // Checked after the deletion, so a source that OpenAL declined to delete still holds its
        // place.
        if (source && alIsSource(source) == AL_FALSE && _liveSources > 0) --_liveSources;
    }
    uint32_t fCreateBuffer() override {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        return buffer;
    }
    void fDeleteBuffer(uint32_t buffer) override {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
    void fBufferData(uint32_t buffer, KC_PCM_FORMAT format, const void* pcm, int bytes, int rate) override {
        // Any format other than MONO16 is passed on as 16-bit stereo.
        alBufferData(buffer, format == KC_PCM_FORMAT::MONO16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm, bytes, rate);
    }

    void fSetLooping(uint32_t source, bool on) override { alSourcei(source, AL_LOOPING, on ? AL_TRUE : AL_FALSE); }
    void fSetBuffer(uint32_t source, uint32_t buffer) override {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    void fQueueBuffer(uint32_t source, uint32_t buffer) override {
        ALuint name = buffer;
        alSourceQueueBuffers(source, 1, &name);
    }
    uint32_t fUnqueueBuffer(uint32_t source) override {
        // Stays 0 when no finished buffer can be taken off the queue; OpenAL then also records an
        // error for fTakeError.
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
        return name;
    }
    int fProcessedBuffers(uint32_t source) override {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        return processed;
    }
    bool fIsPlaying(uint32_t source) override {
        // Preset so that a failed query reads as not playing.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    void fPlay(uint32_t source) override { alSourcePlay(source); }
    void fStop(uint32_t source) override { alSourceStop(source); }
    void fSetGain(uint32_t source, float gain) override { alSourcef(source, AL_GAIN, gain); }
    void fSetPosition(uint32_t source, float x, float y, float z) override { alSource3f(source, AL_POSITION, x, y, z); }
    void fSetSampleOffset(uint32_t source, int64_t frame) override {
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }

    // Reading clears what it reports, and text is left untouched when there is no error.
    bool fTakeError(std::string& text) override {
        // A refusal of ours comes first; the device's own error then waits for the next read.
        const ALenum error = _outOfSources ? AL_OUT_OF_MEMORY : alGetError();
        _outOfSources = false;
        if (error == AL_NO_ERROR) return false;
        const ALchar* description = alGetString(error);
        text = description ? description : "";
        return true;
    }

private:
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    // Mono and stereo counts added together; 0 until a context is requested, which refuses every
    // source before then.
    int _sourceLimit = 0;
    int _liveSources = 0;
    bool _outOfSources = false;  // the last source asked for was refused, not yet reported
};

}  // namespace

KC_AUDIO_BACKEND* fCreateOpenAlAudioBackend() { return new KC_OPENAL_BACKEND; }

}  // namespace KOR

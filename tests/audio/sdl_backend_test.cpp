// The mixer on the backend the game plays through, on SDL's dummy audio driver: a real output
// device whose audio thread asks for mixed frames as a sound card would, and throws them away; the
// same device going away under the game; the same calls with no output device at all; and a
// recording of what the game plays, made by SDL's disk driver and measured by sox.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "tests/audio/ogg_maker.h"

using namespace KOR;

namespace {

// Waits, refreshing the mixer as the game's frames do, until done() or a generous bound passes.
template <typename DONE>
bool fWaitFor(KC_MIXER& mixer, DONE done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        mixer.fUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(SdlBackendTest, SoundsLoadPlayRefreshAndStopWithoutDeviceErrors) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    KC_LOG_CAPTURE log;
    {
        KC_MIXER mixer;
        mixer.fInit();
        ASSERT_NE(mixer.device, 0u) << "SDL's dummy audio driver did not open";
        ASSERT_TRUE(log.fHasLine("AL finish initialisation"));
        KC_AUDIO_BACKEND& device = *mixer.backend;

        std::vector<unsigned char> mono = fMakeOggTone(11025, 1, 22050, 440.0f);
        std::vector<unsigned char> stereo = fMakeOggTone(44100, 2, 44100, 660.0f);
        KC_SOUND* effect = mixer.fCreateSound(mono.data(), static_cast<int>(mono.size()), 1, false);
        KC_SOUND* stream = mixer.fCreateSound(stereo.data(), static_cast<int>(stereo.size()), 4, true);
        KC_SOUND* seldom = mixer.fCreateSoundOnDemand(mono.data(), static_cast<int>(mono.size()));
        ASSERT_TRUE(effect && stream && seldom);
        ASSERT_TRUE(effect->audible && stream->audible && seldom->audible);
        for (KC_SOUND* sound : {effect, stream, seldom}) {
            sound->fRestart();
            EXPECT_TRUE(device.fIsPlaying(sound->source));
            sound->fSetGain(0.5f);
            sound->fSeek(100);
            EXPECT_TRUE(device.fIsPlaying(sound->source));
        }
        for (int i = 0; i < 5; ++i) mixer.fUpdate();
        EXPECT_TRUE(stream->playing);
        for (KC_SOUND* sound : {effect, stream, seldom}) {
            sound->fStop();
            EXPECT_FALSE(device.fIsPlaying(sound->source));
            if (sound->streamed) { EXPECT_EQ(device.fProcessedBuffers(sound->source), 4) << "all marked played"; }
        }
        // Stopped, the sound decoded on play gives its PCM back, and the next play decodes it again.
        mixer.fUpdate();
        EXPECT_FALSE(seldom->decoded);
        seldom->fRestart();
        EXPECT_TRUE(device.fIsPlaying(seldom->source));

        // The audio thread plays them out: the half-second effect ends by itself, and the one-second
        // stream is refilled buffer by buffer until its end stops it.
        effect->fRestart();
        stream->fPlay();
        EXPECT_TRUE(device.fIsPlaying(stream->source));
        EXPECT_TRUE(fWaitFor(mixer, [&] { return !device.fIsPlaying(effect->source); }));
        EXPECT_TRUE(fWaitFor(mixer, [&] { return !stream->playing; }));
        EXPECT_FALSE(log.fHasLine("UNERROR"));

        // The backend hands out as many sources as the mixer asked for, and no more.
        const int limit = mixer.sourceCounts.mono + mixer.sourceCounts.stereo;
        for (int i = static_cast<int>(mixer.sounds.size()); i < limit; ++i)
            ASSERT_TRUE(mixer.fCreateSound(mono.data(), static_cast<int>(mono.size()), 1, false)->audible) << i;
        EXPECT_FALSE(log.fHasLine("No source for a sound"));
        KC_SOUND* beyond = mixer.fCreateSound(mono.data(), static_cast<int>(mono.size()), 1, false);
        ASSERT_NE(beyond, nullptr);
        EXPECT_FALSE(beyond->audible);
        EXPECT_TRUE(log.fHasLine("No source for a sound (Out of Memory): it stays silent")) << log.text;
        beyond->fRestart();
        mixer.fUpdate();
    }
    EXPECT_TRUE(log.fHasLine("AL closed"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
    EXPECT_EQ(log.text.find("OAL"), std::string::npos) << log.text;
}

// The SDL output the game plays on, found as the one device that is playing; 0 when none is.
SDL_AudioDeviceID fPlayingOutput() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

// What SDL does when a device disappears (unplugged, its sound server gone): the device asks for no
// more frames and the event queue says which device went.
void fLose(SDL_AudioDeviceID output) {
    SDL_PauseAudioDevice(output, 1);
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = output;
    ASSERT_EQ(SDL_PushEvent(&removed), 1) << SDL_GetError();
}

// Runs the game's event pump until the queue is empty.
void fPump() {
    KC_PLATFORM_EVENT event;
    while (fSdlPlatform()->fPollEvent(event)) {
    }
}

TEST(SdlBackendTest, MusicPlaysOnAcrossALostDeviceAndThroughSilenceUntilADeviceComes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The event pump is the window's: it runs once SDL's video is up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int width = 0, height = 0;
    fSdlPlatform()->fScreenSize(width, height);
    std::vector<unsigned char> ogg = fMakeOggTone(66150, 2, 44100, 330.0f);  // a second and a half
    KC_LOG_CAPTURE log;
    {
        KC_MIXER mixer;
        mixer.fInit();
        ASSERT_NE(mixer.device, 0u);
        KC_AUDIO_BACKEND& device = *mixer.backend;
        KC_SOUND* music = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        ASSERT_TRUE(music && music->audible);
        music->fPlay();
        // Where the stream has decoded to: four buffers ahead of what has been heard.
        auto decoded = [&] { return music->decoder ? music->decoder->fTell() : -1; };
        ASSERT_TRUE(fWaitFor(mixer, [&] { return decoded() >= 15000; }));

        // The device goes: the default one is opened in its place, and the track goes on from where
        // it was, neither stalled nor started again.
        fLose(fPlayingOutput());
        const int64_t atLoss = decoded();
        fPump();
        EXPECT_TRUE(log.fHasLine("The sound device went away: the sound goes on through the default device"))
            << log.text;
        EXPECT_TRUE(music->playing);
        EXPECT_TRUE(device.fIsPlaying(music->source));
        EXPECT_NE(fPlayingOutput(), 0u);
        EXPECT_TRUE(fWaitFor(mixer, [&] { return decoded() >= atLoss + 5000; }))
            << "the track stalled at frame " << decoded();

        // It goes again, and this time no device answers: one line says so, and every sound keeps
        // its state, silent, with no error from any call.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        fLose(fPlayingOutput());
        fPump();
        const char* silent = "The sound device went away and no other answers: the game goes on silent";
        EXPECT_EQ(log.fCountLine(silent), 1) << log.text;
        const int64_t atSilence = decoded();
        for (int i = 0; i < 10; ++i) {
            mixer.fUpdate();
            fPump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(music->playing);
        EXPECT_TRUE(device.fIsPlaying(music->source));
        EXPECT_EQ(decoded(), atSilence) << "nothing is played while there is no device";
        music->fSetGain(0.8f);
        EXPECT_EQ(log.fCountLine(silent), 1);

        // A device comes: the track takes up where it was silenced and plays to its end.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Event added{};
        added.type = SDL_AUDIODEVICEADDED;
        ASSERT_EQ(SDL_PushEvent(&added), 1);
        fPump();
        EXPECT_TRUE(log.fHasLine("A sound device came: the sound goes on through it")) << log.text;
        EXPECT_TRUE(fWaitFor(mixer, [&] { return !music->playing; })) << "the track never ended";
    }
    EXPECT_TRUE(log.fHasLine("AL closed"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
    EXPECT_EQ(fPlayingOutput(), 0u) << "the device closes with the mixer";
}

// A figure of sox's stat effect ("Maximum delta", the largest step from one frame to the next;
// "Maximum amplitude") for the left channel of a raw float stereo recording, over the part trim
// names (sox's trim arguments); -1 when sox cannot be run.
double fSoxStat(const std::string& raw, const std::string& trim, const std::string& figure) {
    const std::string command =
        "sox -t raw -r 44100 -e floating-point -b 32 -c 2 '" + raw + "' -n remix 1 trim " + trim + " stat 2>&1";
    FILE* sox = popen(command.c_str(), "r");
    if (!sox) return -1.0;
    double value = -1.0;
    char line[256];
    while (std::fgets(line, sizeof line, sox)) {
        const std::string text = line;
        if (text.rfind(figure + ":", 0) == 0) value = std::atof(text.c_str() + figure.size() + 1);
    }
    return pclose(sox) == 0 ? value : -1.0;
}

TEST(SdlBackendTest, AnEffectStoppedMidPlayRecordsNoStepLargerThanItsTone) {
    // SDL's disk driver writes what the device is given to a file, in time as a sound card plays it.
    const std::filesystem::path raw = std::filesystem::temp_directory_path() / ("stopped-effect-" +
                                                                                 std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::vector<unsigned char> ogg = fMakeOggTone(44100, 1, 44100, 441.0f);  // a second
    {
        KC_LOG_CAPTURE log;
        KC_MIXER mixer;
        mixer.fInit();
        ASSERT_NE(mixer.device, 0u) << "SDL's disk audio driver did not open";
        KC_SOUND* effect = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
        ASSERT_TRUE(effect && effect->audible);
        effect->fRestart();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        effect->fStop();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_GT(std::filesystem::file_size(raw), 44100u * 8 / 4) << "less than a quarter second was recorded";
    // The tone's own steepest step, where it plays steadily; then the largest anywhere from the
    // effect's start past its stop, and the silence at the end, which says the stop came mid-play.
    const double tone = fSoxStat(raw.string(), "0.1 0.1", "Maximum delta");
    const double whole = fSoxStat(raw.string(), "0.1", "Maximum delta");
    const double end = fSoxStat(raw.string(), "-0.1", "Maximum amplitude");
    std::filesystem::remove(raw);
    ASSERT_GT(tone, 0.0) << "sox did not measure the recording (scripts/setup installs it)";
    EXPECT_LE(whole, tone * 1.1) << "the largest step is " << whole << ", the tone's own " << tone;
    EXPECT_EQ(end, 0.0) << "the effect was not stopped before its end";
}

TEST(SdlBackendTest, WithoutAnOutputDeviceEverythingIsSilentAndNothingCrashes) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<unsigned char> ogg = fMakeOggTone(8000, 2, 22050, 440.0f);
    KC_LOG_CAPTURE log;
    {
        KC_MIXER mixer;
        mixer.fInit();
        EXPECT_EQ(mixer.device, 0u);
        EXPECT_EQ(mixer.context, 0u);
        EXPECT_TRUE(log.fHasLine("!Default sound device not present")) << log.text;
        EXPECT_FALSE(log.fHasLine("AL finish initialisation"));
        KC_SOUND* effect = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
        KC_SOUND* stream = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        ASSERT_TRUE(effect && stream);
        EXPECT_FALSE(effect->audible || stream->audible);
        effect->fRestart();
        stream->fRestart();
        effect->fSetGain(0.5f);
        stream->fSeek(100);
        for (int i = 0; i < 10; ++i) mixer.fUpdate();
        stream->fStop();
        EXPECT_FALSE(stream->playing);
        EXPECT_EQ(mixer.fCreateSound(ogg.data(), 100, 1, false), nullptr);
        EXPECT_TRUE(log.fHasLine("Bad loaded data sound"));
    }
    EXPECT_TRUE(log.fHasLine("AL closed"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

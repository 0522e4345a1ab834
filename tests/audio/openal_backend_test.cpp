// The mixer on the OpenAL backend the game plays through: OpenAL Soft's null device, which accepts
// every call a real one does; and the same calls with no output device at all.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <AL/alc.h>
#include <AL/efx.h>
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "tests/audio/ogg_maker.h"

using namespace KOR;

namespace {

TEST(OpenAlBackendTest, SoundsLoadPlayRefreshAndStopWithoutDeviceErrors) {
    // OpenAL reads its backend list once per process, at the first device call.
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    KC_LOG_CAPTURE log;
    {
        KC_MIXER mixer;
        mixer.fInit();
        ASSERT_NE(mixer.device, 0u) << "OpenAL Soft's null device did not open";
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
            if (sound->streamed) EXPECT_EQ(device.fProcessedBuffers(sound->source), 4) << "all marked played";
        }
        // Stopped, the sound decoded on play gives its PCM back, and the next play decodes it again.
        mixer.fUpdate();
        EXPECT_FALSE(seldom->decoded);
        seldom->fRestart();
        EXPECT_TRUE(device.fIsPlaying(seldom->source));
        // Played again after a stop, the stream's queue is refilled and the source accepts it.
        stream->fPlay();
        EXPECT_TRUE(device.fIsPlaying(stream->source));

        // The device was asked for no effect sends and at least the mixer's sources; OpenAL Soft
        // may grant more, but the backend hands out no more than were asked for.
        ALCdevice* opened = alcGetContextsDevice(alcGetCurrentContext());
        ALCint sends = -1, monoGranted = 0, stereoGranted = 0;
        alcGetIntegerv(opened, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
        alcGetIntegerv(opened, ALC_MONO_SOURCES, 1, &monoGranted);
        alcGetIntegerv(opened, ALC_STEREO_SOURCES, 1, &stereoGranted);
        EXPECT_EQ(sends, 0);
        EXPECT_GE(monoGranted + stereoGranted, mixer.sourceCounts.mono + mixer.sourceCounts.stereo);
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

// With no output device the mixer says so and every sound is silent. OpenAL reads its backend list
// once per process, so this runs in a fresh child process that finds no backend at all.
void fNoDeviceRun() {
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    unsetenv("ALSOFT_CONF");
    std::vector<unsigned char> ogg = fMakeOggTone(8000, 2, 22050, 440.0f);
    bool ok = true;
    auto check = [&ok](bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "failed: %s\n", what);
            ok = false;
        }
    };
    {
        KC_LOG_CAPTURE log;
        KC_MIXER mixer;
        mixer.fInit();
        check(mixer.device == 0 && mixer.context == 0, "no device and no context");
        check(log.fHasLine("!Default sound device not present"), "device line");
        check(!log.fHasLine("AL finish initialisation"), "init stops early");
        KC_SOUND* effect = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
        KC_SOUND* stream = mixer.fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        check(effect && stream && !effect->audible && !stream->audible, "silent sounds exist");
        if (effect && stream) {
            effect->fRestart();
            stream->fRestart();
            effect->fSetGain(0.5f);
            stream->fSeek(100);
            for (int i = 0; i < 10; ++i) mixer.fUpdate();
            stream->fStop();
            check(!stream->playing, "stop clears playing");
        }
        check(mixer.fCreateSound(ogg.data(), 100, 1, false) == nullptr, "bad data");
        check(log.fHasLine("Bad loaded data sound"), "bad data line");
        check(log.text.find("! Al error") == std::string::npos, "no OpenAL errors");
    }
    std::fprintf(stderr, ok ? "silent run complete\n" : "silent run failed\n");
    std::exit(ok ? 0 : 1);
}

TEST(OpenAlBackendTest, WithoutAnOutputDeviceEverythingIsSilentAndNothingCrashes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fNoDeviceRun(), ::testing::ExitedWithCode(0), "silent run complete");
}

}  // namespace

// The mixer on the backend the game plays through, on SDL's dummy audio driver: a real output
// device whose audio thread asks for mixed frames as a sound card would, and throws them away. And
// the same calls with no output device at all.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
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

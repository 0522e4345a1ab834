// The mixer and its sounds on OpenAL Soft's wave backend, which records everything played into a
// WAV file; and the same calls with no output device at all.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <AL/al.h>
#include <ogg/ogg.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/zip_archive.h"
#include "tests/audio/ogg_maker.h"
#include "tests/audio/wave_output.h"
#include "tests/harness/prerequisite.h"

using namespace KOR;

namespace {

constexpr int FRAMES_PER_BUFFER = KC_SOUND::STREAM_BUFFER_SIZE / 4;  // 16-bit stereo

// Plays the mixer's updates in real time until sound stops or seconds pass; true when it stopped.
bool fRunUntilStopped(KC_MIXER& mixer, KC_SOUND* sound, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (sound->playing && std::chrono::steady_clock::now() < end) {
        mixer.fUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !sound->playing;
}

ALint fSourceInt(const KC_SOUND* sound, ALenum what) {
    ALint value = -1;
    alGetSourcei(sound->source, what, &value);
    return value;
}

// Share of the energy of both channels mixed at frequency (Goertzel), 0..1.
double fToneShare(const std::vector<int16_t>& stereo, int rate, double frequency) {
    double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double previous = 0.0, older = 0.0, energy = 0.0;
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        double x = 0.5 * (stereo[i * 2] + stereo[i * 2 + 1]);
        energy += x * x;
        double current = x + coefficient * previous - older;
        older = previous;
        previous = current;
    }
    if (energy <= 0.0 || n == 0) return 0.0;
    double power = previous * previous + older * older - coefficient * previous * older;
    return 2.0 * power / (static_cast<double>(n) * energy);
}

// Every test opens its own device on the wave backend, so a test can close it to complete the
// recording.
class MixerTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { wavPath = fUseWaveOutput(); }

protected:
    void SetUp() override {
        mixer = new KC_MIXER;
        mixer->fInit();
        ASSERT_NE(mixer->device, nullptr) << "the wave backend did not open";
    }
    void TearDown() override { delete mixer; }

    static std::string wavPath;
    KC_LOG_CAPTURE log;
    KC_MIXER* mixer = nullptr;
};

std::string MixerTest::wavPath;

TEST_F(MixerTest, InitPublishesTheMixerAndPlacesTheListener) {
    EXPECT_EQ(gMixer, mixer);
    EXPECT_TRUE(log.fHasLine("Mixer constructor "));
    EXPECT_TRUE(log.fHasLine("AL finish initialisation"));
    float position[3];
    alGetListenerfv(AL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 1.0f);
    EXPECT_FLOAT_EQ(position[2], 1.0f);
    float orientation[6];
    alGetListenerfv(AL_ORIENTATION, orientation);
    EXPECT_FLOAT_EQ(orientation[2], 2.0f);
    EXPECT_FLOAT_EQ(orientation[4], -1.0f);
}

TEST_F(MixerTest, PlayedSoundAndStreamReachTheRecording) {
    std::vector<unsigned char> effect = fMakeOggTone(22050 / 2, 1, 22050, 440.0f);
    std::vector<unsigned char> music = fMakeOggTone(44100, 2, 44100, 1250.0f);
    KC_SOUND* shortSound = mixer->fCreateSound(effect.data(), static_cast<int>(effect.size()), 1, false);
    KC_SOUND* stream = mixer->fCreateSound(music.data(), static_cast<int>(music.size()), 4, true);
    ASSERT_NE(shortSound, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(mixer->sounds.size(), 2u);
    // A short mono sound reserves four bytes per frame but hands OpenAL only what it decoded.
    EXPECT_EQ(shortSound->bufferSize, 22050 / 2 * 4);
    ALint bytes = 0;
    alGetBufferi(shortSound->buffers.at(0), AL_SIZE, &bytes);
    EXPECT_EQ(bytes, 22050 / 2 * 2);
    // Once decoded, a short sound keeps only OpenAL's buffer: neither its decoder nor the PCM.
    EXPECT_EQ(shortSound->decoder, nullptr);
    EXPECT_TRUE(shortSound->scratch.empty());
    EXPECT_EQ(stream->buffers.size(), 4u);
    EXPECT_EQ(stream->bufferSize, 10024);

    shortSound->fRestart();
    stream->fRestart();
    EXPECT_TRUE(fRunUntilStopped(*mixer, stream, 5.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(log.fHasLine("UNERROR"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;

    delete mixer;  // closing the device completes the WAV file
    mixer = nullptr;
    std::vector<int16_t> recorded = fReadWavSamples(wavPath);
    ASSERT_GT(recorded.size(), 44100u);
    EXPECT_GT(fPeak(recorded), 2000);
    // Both tones are there, and they are not just any noise.
    double effectShare = fToneShare(recorded, 44100, 440.0);
    double musicShare = fToneShare(recorded, 44100, 1250.0);
    double elsewhere = fToneShare(recorded, 44100, 3000.0);
    EXPECT_GT(effectShare, 100 * elsewhere) << effectShare << " " << musicShare << " " << elsewhere;
    EXPECT_GT(musicShare, 100 * elsewhere) << effectShare << " " << musicShare << " " << elsewhere;
}

// Streams that end exactly on a buffer boundary, inside a buffer, and before the queue is full all
// stop with playing cleared and the decoder rewound, and play again from their start.
TEST_F(MixerTest, StreamStopsAndRewindsAtTheEndOfItsData) {
    for (int frames : {FRAMES_PER_BUFFER * 6, FRAMES_PER_BUFFER * 5 + 700, 900}) {
        SCOPED_TRACE(frames);
        std::vector<unsigned char> ogg = fMakeOggTone(frames, 2, 44100, 660.0f);
        KC_SOUND* stream = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(ov_pcm_total(stream->decoder, -1), frames);
        for (int pass = 0; pass < 2; ++pass) {
            stream->fRestart();
            EXPECT_TRUE(stream->playing);
            EXPECT_EQ(fSourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);
            // Each pass starts from the first frame with the whole queue refilled.
            EXPECT_EQ(ov_pcm_tell(stream->decoder), std::min(frames, 4 * FRAMES_PER_BUFFER));
            EXPECT_TRUE(fRunUntilStopped(*mixer, stream, 5.0));
            EXPECT_FALSE(stream->playing);
            EXPECT_EQ(ov_pcm_tell(stream->decoder), 0);
            EXPECT_EQ(fSourceInt(stream, AL_SOURCE_STATE), AL_STOPPED);
        }
    }
    EXPECT_FALSE(log.fHasLine("UNERROR"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
}

TEST_F(MixerTest, RestartBeginsAgainButPlayOnAPlayingSoundDoesNothing) {
    std::vector<unsigned char> ogg = fMakeOggTone(44100, 1, 44100, 440.0f);
    KC_SOUND* sound = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
    ASSERT_NE(sound, nullptr);
    sound->fPlay();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ALint reached = fSourceInt(sound, AL_SAMPLE_OFFSET);
    ASSERT_GT(reached, 2000);
    sound->fPlay();
    EXPECT_GE(fSourceInt(sound, AL_SAMPLE_OFFSET), reached);
    sound->fRestart();
    EXPECT_TRUE(sound->playing);
    EXPECT_EQ(fSourceInt(sound, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_LT(fSourceInt(sound, AL_SAMPLE_OFFSET), reached);
}

TEST_F(MixerTest, RefreshStartsAStreamWhoseSourceRanDry) {
    std::vector<unsigned char> ogg = fMakeOggTone(44100, 2, 44100, 440.0f);
    KC_SOUND* stream = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
    ASSERT_NE(stream, nullptr);
    stream->fPlay();
    alSourceStop(stream->source);  // as when the queue runs out between two updates
    mixer->fUpdate();
    EXPECT_TRUE(stream->playing);
    EXPECT_EQ(fSourceInt(stream, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(fSourceInt(stream, AL_BUFFERS_QUEUED), 4);
}

TEST_F(MixerTest, UndecodableAndTruncatedDataGiveNoSound) {
    std::vector<unsigned char> ogg = fMakeOggTone(30000, 2, 44100, 440.0f);
    std::vector<unsigned char> noise(4000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 7919 >> 3);
    struct CASE {
        const char* name;
        const unsigned char* data;
        int size;
    } cases[] = {
        {"noise", noise.data(), static_cast<int>(noise.size())},
        {"cut in the headers", ogg.data(), 200},
        {"cut in half", ogg.data(), static_cast<int>(ogg.size() / 2)},
        {"last byte missing", ogg.data(), static_cast<int>(ogg.size() - 1)},
        {"empty", nullptr, 0},
    };
    for (const CASE& each : cases) {
        KC_LOG_CAPTURE caseLog;
        for (bool streamed : {false, true})
            EXPECT_EQ(mixer->fCreateSound(each.data, each.size, 4, streamed), nullptr) << each.name;
        EXPECT_EQ(caseLog.fCountLine("Bad loaded data sound"), 2) << each.name;
    }
    EXPECT_TRUE(mixer->sounds.empty());
}

TEST_F(MixerTest, AShortSoundWhoseLastPageClaimsAnEndlessLengthIsRefused) {
    // The granule position of the last page gives the length a short sound is decoded into (less
    // what the first audio page says came before it: the tone spans several pages).
    for (int64_t granule : {int64_t(1) << 62, KC_SOUND::MAX_SHORT_FRAMES + 1}) {
        std::vector<unsigned char> ogg = fMakeOggTone(200000, 2, 44100, 440.0f);
        size_t last = 0;
        for (size_t at = 0; at + 27 < ogg.size(); ++at)
            if (std::memcmp(&ogg[at], "OggS", 4) == 0) last = at;
        ogg_page page;
        page.header = &ogg[last];
        page.header_len = 27 + ogg[last + 26];
        page.body = &ogg[last] + page.header_len;
        page.body_len = static_cast<long>(ogg.size() - last) - page.header_len;
        for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<unsigned char>(granule >> (8 * i));
        ogg_page_checksum_set(&page);

        KC_LOG_CAPTURE caseLog;
        EXPECT_EQ(mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false), nullptr) << granule;
        EXPECT_EQ(caseLog.fCountLine("Bad loaded data sound"), 1) << caseLog.text;
        // Streamed, nothing is allocated by the claim: the stream plays what the pages hold.
        KC_SOUND* stream = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        EXPECT_NE(stream, nullptr) << granule;
        if (stream) {
            mixer->fRemoveSound(stream);  // it must not outlive the bytes it reads
            delete stream;
        }
    }
}

TEST_F(MixerTest, RemoveSoundHandsItBack) {
    std::vector<unsigned char> ogg = fMakeOggTone(4000, 1, 22050, 440.0f);
    KC_SOUND* sound = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(mixer->fRemoveSound(sound), 1);
    EXPECT_EQ(mixer->fRemoveSound(sound), -1);
    EXPECT_TRUE(mixer->sounds.empty());
    delete sound;
}

// The forged effect and music, read out of the audio pack the build made.
TEST_F(MixerTest, ForgedEffectAndTrackPlay) {
    const std::string resources = KOR_RESOURCES_DIR;
    pugi::xml_document keys;
    if (!keys.load_file((resources + "/../pack_keys.xml").c_str()))
        KC_PREREQUISITE_MISSING() << "no forged pack_keys.xml next to " << resources;
    std::string password =
        keys.child("pack_keys").find_child_by_attribute("pack", "name", "data/audio").attribute("password").value();
    std::vector<unsigned char> files[2];
    const char* names[2] = {"tile_collapse.ogg", "track01.ogg"};
    for (int i = 0; i < 2; ++i) {
        unsigned char* bytes = nullptr;
        size_t size = 0;
        if (fZipReadEntry(resources + "/data/audio", names[i], password.c_str(), bytes, size) != KC_ZIP_READ::OK)
            KC_PREREQUISITE_MISSING() << names[i] << " is not in the forged audio pack";
        files[i].assign(bytes, bytes + size);
        std::free(bytes);
    }
    KC_SOUND* effect = mixer->fCreateSound(files[0].data(), static_cast<int>(files[0].size()), 1, false);
    KC_SOUND* track = mixer->fCreateSound(files[1].data(), static_cast<int>(files[1].size()), 4, true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(track, nullptr);
    effect->fRestart();
    track->fRestart();
    for (int i = 0; i < 100; ++i) {
        mixer->fUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(track->playing);
    delete mixer;
    mixer = nullptr;
    std::vector<int16_t> recorded = fReadWavSamples(wavPath);
    EXPECT_GT(fPeak(recorded), 1000);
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
        check(mixer.device == nullptr && mixer.context == nullptr, "no device and no context");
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

TEST(MixerNoDeviceTest, EverythingIsSilentAndNothingCrashes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fNoDeviceRun(), ::testing::ExitedWithCode(0), "silent run complete");
}

}  // namespace

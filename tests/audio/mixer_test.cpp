// The mixer and its sounds on the recording backend: the test says which buffers the device played,
// so refills, ends, restarts and stops are followed buffer by buffer, and what was heard is compared
// with the decoded file byte for byte.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <pugixml.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/zip_archive.h"
#include "tests/audio/bytes_stream.h"
#include "tests/audio/ogg_maker.h"
#include "tests/harness/prerequisite.h"

using namespace KOR;

namespace {

constexpr int BUFFER = KC_SOUND::STREAM_BUFFER_SIZE;
constexpr int FRAMES_PER_BUFFER = BUFFER / 4;  // 16-bit stereo

using SOURCE = KC_RECORDING_AUDIO_BACKEND::SOURCE;

// The recording outlives the mixer that owns it, so a test can read what the teardown did.
struct KEPT_RECORD {
    std::vector<std::string> calls, errors;
    uint32_t device = 0, context = 0, current = 0;
};

class KEPT_BACKEND : public KC_RECORDING_AUDIO_BACKEND {
public:
    explicit KEPT_BACKEND(KEPT_RECORD& kept) : _kept(kept) {}
    ~KEPT_BACKEND() override { _kept = {calls, errors, device, context, current}; }

private:
    KEPT_RECORD& _kept;
};

bool fIsPrefix(const std::vector<char>& prefix, const std::vector<char>& whole) {
    return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

std::vector<char> fSlice(const std::vector<char>& pcm, size_t from, size_t bytes) {
    from = std::min(from, pcm.size());
    return {pcm.begin() + from, pcm.begin() + std::min(pcm.size(), from + bytes)};
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = new KEPT_BACKEND(kept);
        mixer = new KC_MIXER(device);
        mixer->fInit();
    }
    void TearDown() override { delete mixer; }

    KC_SOUND* fCreate(const std::vector<unsigned char>& ogg, int count, bool streamed) {
        return mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), count, streamed);
    }
    // A stream of 4 buffers over the file image in memory, or reading it as a file in pieces.
    KC_SOUND* fCreateStream(const std::vector<unsigned char>& ogg, bool fromFile) {
        if (!fromFile) return fCreate(ogg, 4, true);
        return mixer->fCreateSound(std::make_unique<KC_BYTES_STREAM>(ogg), 4);
    }
    SOURCE& fSource(const KC_SOUND* sound) {
        SOURCE* source = device->fSource(sound->source);
        EXPECT_NE(source, nullptr) << "sound without a source";
        static SOURCE none;
        return source ? *source : none;
    }
    // The PCM of the buffers queued on the sound's source, oldest first.
    std::vector<char> fQueuedPcm(const KC_SOUND* sound) {
        std::vector<char> pcm;
        for (uint32_t buffer : fSource(sound).queue) {
            const std::vector<char>& bytes = device->bufferMemory[buffer].pcm;
            pcm.insert(pcm.end(), bytes.begin(), bytes.end());
        }
        return pcm;
    }
    // The device plays one buffer, then the game's update runs; until the sound stops (at most
    // limit updates). The updates it took.
    int fPlayToEnd(KC_SOUND* sound, int limit = 10000) {
        int updates = 0;
        for (; sound->playing && updates < limit; ++updates) {
            device->fConsume(sound->source, 1);
            mixer->fUpdate();
        }
        return updates;
    }
    void fExpectNoErrors() {
        EXPECT_FALSE(log.fHasLine("UNERROR"));
        EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
        EXPECT_TRUE(device->errors.empty()) << device->errors.front();
    }

    KC_LOG_CAPTURE log;
    KEPT_RECORD kept;
    KC_RECORDING_AUDIO_BACKEND* device = nullptr;
    KC_MIXER* mixer = nullptr;
};

TEST_F(MixerTest, InitSelectsAContextAndPlacesTheListenerAndTheEndClosesTheDevice) {
    EXPECT_EQ(gMixer, mixer);
    EXPECT_TRUE(log.fHasLine("Mixer constructor "));
    EXPECT_TRUE(log.fHasLine("AL finish initialisation"));
    ASSERT_NE(mixer->device, 0u);
    ASSERT_NE(mixer->context, 0u);
    EXPECT_EQ(device->current, mixer->context);
    const float position[3] = {1, 1, 1}, velocity[3] = {0, 0, 0}, at[3] = {1, 1, 2}, up[3] = {0, -1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(device->listenerPosition[i], position[i]) << i;
        EXPECT_FLOAT_EQ(device->listenerVelocity[i], velocity[i]) << i;
        EXPECT_FLOAT_EQ(device->listenerAt[i], at[i]) << i;
        EXPECT_FLOAT_EQ(device->listenerUp[i], up[i]) << i;
    }
    std::vector<unsigned char> ogg = fMakeOggTone(5000, 2, 22050, 440.0f);
    KC_SOUND* stream = fCreate(ogg, 4, true);
    ASSERT_NE(stream, nullptr);
    stream->fRestart();
    const std::string source = std::to_string(stream->source), context = std::to_string(mixer->context),
                      opened = std::to_string(mixer->device);

    delete mixer;
    mixer = nullptr;
    EXPECT_TRUE(log.fHasLine("AL closed"));
    EXPECT_EQ(gMixer, nullptr);
    EXPECT_TRUE(kept.errors.empty()) << kept.errors.front();
    EXPECT_EQ(kept.device, 0u) << "the device is closed";
    EXPECT_EQ(kept.context, 0u) << "the context is destroyed";
    // The sounds' sources go first, then the context is deselected and destroyed, then the device.
    const std::vector<std::string> order = {"delete source " + source, "make current 0", "destroy context " + context,
                                            "close device " + opened};
    std::vector<std::string> teardown;
    for (const std::string& call : kept.calls)
        if (std::find(order.begin(), order.end(), call) != order.end()) teardown.push_back(call);
    EXPECT_EQ(teardown, order);
}

// Without a device the mixer says so and stays silent; a context that reports an error is logged
// and used anyway.
TEST_F(MixerTest, DeviceTroubleIsLoggedAndSoundsStayUsable) {
    struct CASE {
        const char* name;
        bool deviceAvailable;
        int contextError;
        const char* line;
        bool finished;  // init reached its end
    } cases[] = {
        {"no device", false, 0, "!Default sound device not present", false},
        {"context error", true, 0xA004, "!Error context creation", true},
    };
    std::vector<unsigned char> ogg = fMakeOggTone(8000, 2, 22050, 440.0f);
    for (const CASE& each : cases) {
        SCOPED_TRACE(each.name);
        delete mixer;
        auto* caseDevice = new KC_RECORDING_AUDIO_BACKEND;
        caseDevice->deviceAvailable = each.deviceAvailable;
        caseDevice->contextError = each.contextError;
        KC_LOG_CAPTURE caseLog;
        mixer = new KC_MIXER(caseDevice);
        mixer->fInit();
        EXPECT_TRUE(caseLog.fHasLine(each.line)) << caseLog.text;
        EXPECT_EQ(caseLog.fHasLine("AL finish initialisation"), each.finished);
        EXPECT_EQ(mixer->lastError, each.contextError);
        EXPECT_EQ(mixer->device != 0, each.deviceAvailable);
        KC_SOUND* effect = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 1, false);
        KC_SOUND* stream = mixer->fCreateSound(ogg.data(), static_cast<int>(ogg.size()), 4, true);
        ASSERT_TRUE(effect && stream);
        EXPECT_EQ(effect->audible, each.deviceAvailable);
        effect->fRestart();
        stream->fRestart();
        effect->fSetGain(0.5f);
        stream->fSeek(100);
        for (int i = 0; i < 3; ++i) mixer->fUpdate();
        EXPECT_TRUE(stream->playing);
        stream->fStop();
        EXPECT_FALSE(stream->playing);
        EXPECT_EQ(caseDevice->sources.size(), each.deviceAvailable ? 2u : 0u);
        EXPECT_EQ(caseLog.text.find("! Al error"), std::string::npos) << caseLog.text;
        EXPECT_TRUE(caseDevice->errors.empty()) << caseDevice->errors.front();
    }
}

// The context is created for the mixer's source counts and no effect sends; a sound beyond the
// counts gets no source, says so and stays silent, and the sounds before it play on.
TEST_F(MixerTest, ASoundBeyondTheContextsSourcesIsRefusedAndStaysSilent) {
    delete mixer;
    device = new KEPT_BACKEND(kept);
    mixer = new KC_MIXER(device);
    mixer->sourceCounts = {2, 1};
    mixer->fInit();
    EXPECT_EQ(device->asked.mono, 2);
    EXPECT_EQ(device->asked.stereo, 1);

    std::vector<unsigned char> ogg = fMakeOggTone(8000, 1, 22050, 440.0f);
    std::vector<KC_SOUND*> made;
    for (bool streamed : {false, true, false, true}) made.push_back(fCreate(ogg, 4, streamed));
    ASSERT_TRUE(std::all_of(made.begin(), made.end(), [](KC_SOUND* sound) { return sound != nullptr; }));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(made[i]->audible) << i;
    KC_SOUND* refused = made[3];
    EXPECT_FALSE(refused->audible);
    EXPECT_EQ(refused->source, 0u);
    EXPECT_TRUE(log.fHasLine("No source for a sound (Out of Memory): it stays silent")) << log.text;
    EXPECT_EQ(device->sources.size(), 3u);
    ASSERT_EQ(device->errors.size(), 1u);
    EXPECT_EQ(device->errors[0], "Out of Memory create source 0");

    // The silent sound keeps its playing state; the others still sound.
    refused->fRestart();
    made[1]->fRestart();
    for (int i = 0; i < 3; ++i) mixer->fUpdate();
    EXPECT_TRUE(refused->playing);
    EXPECT_TRUE(fSource(made[1]).playing);
    refused->fStop();
    EXPECT_FALSE(refused->playing);
    EXPECT_EQ(device->errors.size(), 1u) << device->errors.back();
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
}

// A short sound reserves four bytes per frame, mono or not, but hands the device only what it
// decoded, in one buffer, and keeps neither the decoder nor the PCM.
TEST_F(MixerTest, AShortSoundIsDecodedWholeIntoOneBuffer) {
    struct CASE {
        int frames, channels, rate;
        KC_PCM_FORMAT format;
    } cases[] = {{11025, 1, 22050, KC_PCM_FORMAT::MONO16}, {30000, 2, 44100, KC_PCM_FORMAT::STEREO16}};
    for (const CASE& each : cases) {
        SCOPED_TRACE(each.channels);
        std::vector<unsigned char> ogg = fMakeOggTone(each.frames, each.channels, each.rate, 440.0f);
        KC_SOUND* sound = fCreate(ogg, 1, false);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->bufferSize, each.frames * 4);
        EXPECT_EQ(sound->decoder, nullptr);
        EXPECT_TRUE(sound->scratch.empty());
        ASSERT_EQ(sound->buffers.size(), 1u);
        const auto& buffer = device->bufferMemory[sound->buffers[0]];
        EXPECT_EQ(buffer.pcm.size(), static_cast<size_t>(each.frames * each.channels * 2));
        EXPECT_EQ(buffer.pcm, fDecodePcm(ogg));
        EXPECT_EQ(buffer.format, each.format);
        EXPECT_EQ(buffer.rate, each.rate);
        EXPECT_EQ(fSource(sound).queue, std::deque<uint32_t>{sound->buffers[0]});
        EXPECT_FALSE(fSource(sound).playing);
        EXPECT_FALSE(sound->playing);
    }
    EXPECT_EQ(mixer->sounds.size(), 2u);
    fExpectNoErrors();
}

// Streams that end exactly on a buffer boundary, inside a buffer, and before the queue is full, over
// the file image in memory or read from a file: the device hears the file from its first byte in
// order, and at the end of the data the stream stops with playing cleared, lets its decoder go, and
// plays again from its start. A stream that is not playing holds no decoder.
TEST_F(MixerTest, AStreamIsHeardInOrderAndStopsAndRewindsAtTheEndOfItsData) {
    for (int frames : {FRAMES_PER_BUFFER * 6, FRAMES_PER_BUFFER * 5 + 700, 900})
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (fromFile ? " from a file" : " in memory"));
            std::vector<unsigned char> ogg = fMakeOggTone(frames, 2, 44100, 660.0f);
            const std::vector<char> pcm = fDecodePcm(ogg);
            ASSERT_EQ(pcm.size(), static_cast<size_t>(frames) * 4);
            KC_SOUND* stream = fCreateStream(ogg, fromFile);
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(stream->decoder, nullptr);
            EXPECT_TRUE(stream->scratch.empty());
            EXPECT_EQ(stream->buffers.size(), 4u);
            EXPECT_EQ(stream->bufferSize, BUFFER);
            EXPECT_FALSE(fSource(stream).looping);
            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(pass);
                fSource(stream).heard.clear();
                stream->fRestart();
                EXPECT_TRUE(stream->playing);
                EXPECT_TRUE(fSource(stream).playing);
                // Each pass starts from the first frame with the whole queue refilled.
                EXPECT_EQ(stream->decoder->fTell(), std::min(frames, 4 * FRAMES_PER_BUFFER));
                EXPECT_EQ(fQueuedPcm(stream), fSlice(pcm, 0, 4 * BUFFER));
                EXPECT_LT(fPlayToEnd(stream), 10000);
                EXPECT_FALSE(stream->playing);
                EXPECT_FALSE(fSource(stream).playing);
                EXPECT_EQ(stream->decoder, nullptr);
                EXPECT_TRUE(stream->scratch.empty());
                // What was heard is the file from its start, up to the buffers still queued when the
                // decoder reached the end (the sound stops there).
                const std::vector<char>& heard = fSource(stream).heard;
                EXPECT_TRUE(fIsPrefix(heard, pcm)) << heard.size();
                EXPECT_GE(heard.size() + 3 * BUFFER, pcm.size());
            }
        }
    fExpectNoErrors();
}

// The frame loop may rest while nothing moves, but not past the time within which a playing stream
// must be refilled: the next update comes while its source still has a buffer to play beyond the
// one it plays, whatever the stream's rate and channels. Effects and stopped streams ask nothing.
TEST_F(MixerTest, APlayingStreamSaysWhenItMustBeRefilled) {
    const float never = std::numeric_limits<float>::infinity();
    const std::vector<unsigned char> beep = fMakeOggTone(4410, 1, 44100, 440.0f);
    KC_SOUND* effect = fCreate(beep, 1, false);
    ASSERT_NE(effect, nullptr);
    effect->fPlay();
    EXPECT_EQ(mixer->fUpdateWithin(), never);
    for (const auto& [channels, rate] : {std::pair{2, 44100}, std::pair{2, 32000}, std::pair{1, 22050}}) {
        SCOPED_TRACE(testing::Message() << channels << " channels at " << rate);
        const std::vector<unsigned char> tune = fMakeOggTone(rate * 2, channels, rate, 330.0f);
        KC_SOUND* stream = fCreateStream(tune, false);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(mixer->fUpdateWithin(), never) << "not playing";
        stream->fPlay();
        const float within = mixer->fUpdateWithin();
        const float bufferSeconds = static_cast<float>(BUFFER) / static_cast<float>(2 * channels * rate);
        EXPECT_GT(within, 0.0f);
        EXPECT_LT(within, (stream->bufferCount - 1) * bufferSeconds) << "the queue never runs dry before the refill";
        stream->fStop();
        EXPECT_EQ(mixer->fUpdateWithin(), never);
        mixer->fRemoveSound(stream);
        delete stream;
    }
}

TEST_F(MixerTest, PlayOnAPlayingSoundDoesNothingAndRestartBeginsAgain) {
    std::vector<unsigned char> ogg = fMakeOggTone(FRAMES_PER_BUFFER * 8, 2, 44100, 440.0f);
    const std::vector<char> pcm = fDecodePcm(ogg);
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed);
        KC_SOUND* sound = fCreate(ogg, 4, streamed);
        ASSERT_NE(sound, nullptr);
        sound->fPlay();
        device->fConsume(sound->source, 1);
        mixer->fUpdate();
        sound->fPlay();
        EXPECT_EQ(fSource(sound).plays, 1) << "play on a playing sound";
        EXPECT_EQ(fSource(sound).stops, 0);

        fSource(sound).heard.clear();
        sound->fRestart();
        EXPECT_TRUE(sound->playing);
        EXPECT_EQ(fSource(sound).stops, 1);
        EXPECT_EQ(fSource(sound).plays, 2);
        EXPECT_TRUE(fSource(sound).playing);
        device->fConsume(sound->source, 1);
        EXPECT_TRUE(fIsPrefix(fSource(sound).heard, pcm)) << "heard again from the first frame";
        EXPECT_FALSE(fSource(sound).heard.empty());
    }
    fExpectNoErrors();
}

// A sound decoded on play holds no PCM until a play needs it, is heard whole, keeps its PCM while it
// sounds (a restart plays it again) and lets it go once the device has played it; a seek decodes
// it too and starts at the frame.
TEST_F(MixerTest, ASoundDecodedOnPlayHoldsItsPcmOnlyWhileItSounds) {
    std::vector<unsigned char> ogg = fMakeOggTone(11025, 1, 22050, 440.0f);
    const std::vector<char> pcm = fDecodePcm(ogg);
    KC_SOUND* sound = mixer->fCreateSoundOnDemand(ogg.data(), static_cast<int>(ogg.size()));
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->buffers.size(), 1u);
    const std::vector<char>& held = device->bufferMemory[sound->buffers.front()].pcm;
    auto expectNothingHeld = [&] {
        EXPECT_TRUE(held.empty());
        EXPECT_TRUE(fSource(sound).queue.empty());
        EXPECT_EQ(sound->decoder, nullptr);
        EXPECT_TRUE(sound->scratch.empty());
    };
    expectNothingHeld();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        fSource(sound).heard.clear();
        sound->fRestart();
        EXPECT_EQ(held, pcm);
        EXPECT_EQ(sound->decoder, nullptr);
        mixer->fUpdate();
        sound->fRestart();
        EXPECT_EQ(held, pcm) << "kept while it sounds";
        device->fConsume(sound->source, 1);
        EXPECT_EQ(fSource(sound).heard, pcm);
        mixer->fUpdate();
        expectNothingHeld();
    }
    fSource(sound).heard.clear();
    sound->fSeek(1000);
    device->fConsume(sound->source, 1);
    EXPECT_EQ(fSource(sound).heard, fSlice(pcm, 1000 * 2, pcm.size()));
    mixer->fUpdate();
    expectNothingHeld();
    fExpectNoErrors();
}

// A stream's halt keeps its place, stop rewinds it, seek moves it; a short sound seeks through its
// source's offset.
TEST_F(MixerTest, HaltStopAndSeekDecideWhereTheNextPlayBegins) {
    std::vector<unsigned char> ogg = fMakeOggTone(FRAMES_PER_BUFFER * 12, 2, 44100, 440.0f);
    const std::vector<char> pcm = fDecodePcm(ogg);
    struct CASE {
        const char* name;
        void (*act)(KC_SOUND*);
        size_t streamFrom;  // byte of the file the stream's queue starts at after the act
    } cases[] = {
        // Two buffers played and refilled: the decoder has read six.
        {"halt", [](KC_SOUND* s) { s->fHalt(), s->fPlay(); }, 6 * BUFFER},
        {"stop", [](KC_SOUND* s) { s->fStop(), s->fPlay(); }, 0},
        {"seek", [](KC_SOUND* s) { s->fSeek(1000); }, 1000 * 4},
    };
    for (const CASE& each : cases)
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(testing::Message() << each.name << (fromFile ? " from a file" : " in memory"));
            KC_SOUND* stream = fCreateStream(ogg, fromFile);
            ASSERT_NE(stream, nullptr);
            stream->fPlay();
            for (int i = 0; i < 2; ++i) {
                device->fConsume(stream->source, 1);
                mixer->fUpdate();
            }
            each.act(stream);
            EXPECT_TRUE(stream->playing);
            EXPECT_TRUE(fSource(stream).playing);
            EXPECT_EQ(fQueuedPcm(stream), fSlice(pcm, each.streamFrom, 4 * BUFFER));
        }
    KC_SOUND* effect = fCreate(ogg, 1, false);
    ASSERT_NE(effect, nullptr);
    effect->fSeek(1000);
    EXPECT_TRUE(effect->playing);
    device->fConsume(effect->source, 1);
    EXPECT_EQ(fSource(effect).heard, fSlice(pcm, 1000 * 4, pcm.size()));
    fExpectNoErrors();
}

TEST_F(MixerTest, RefreshStartsAStreamWhoseSourceRanDry) {
    std::vector<unsigned char> ogg = fMakeOggTone(FRAMES_PER_BUFFER * 10, 2, 44100, 440.0f);
    const std::vector<char> pcm = fDecodePcm(ogg);
    KC_SOUND* stream = fCreate(ogg, 4, true);
    ASSERT_NE(stream, nullptr);
    stream->fPlay();
    // The device plays the whole queue between two updates and stops by itself.
    EXPECT_EQ(device->fConsume(stream->source, 10), 4);
    EXPECT_FALSE(fSource(stream).playing);
    EXPECT_TRUE(stream->playing);
    mixer->fUpdate();
    EXPECT_TRUE(fSource(stream).playing);
    EXPECT_EQ(fSource(stream).plays, 2);
    EXPECT_EQ(fQueuedPcm(stream), fSlice(pcm, 4 * BUFFER, 4 * BUFFER));
    EXPECT_EQ(fSource(stream).heard, fSlice(pcm, 0, 4 * BUFFER));
    fExpectNoErrors();
}

TEST_F(MixerTest, GainAndPositionReachTheSource) {
    std::vector<unsigned char> ogg = fMakeOggTone(4000, 1, 22050, 440.0f);
    KC_SOUND* sound = fCreate(ogg, 1, false);
    ASSERT_NE(sound, nullptr);
    sound->fSetGain(0.25f);
    sound->fSetPosition(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(fSource(sound).gain, 0.25f);
    const float expected[3] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(fSource(sound).position[i], expected[i]);
        EXPECT_FLOAT_EQ(sound->position[i], expected[i]);
    }
    fExpectNoErrors();
}

// Every device error is logged with the number of the place that found it, and the program goes on.
TEST_F(MixerTest, DeviceErrorsAreLoggedWithTheirPlace) {
    struct CASE {
        const char* call;
        int place;
    } cases[] = {{"looping", 0}, {"create buffer", 100}, {"buffer data", 1001}, {"queue", 12}, {"position", 4},
                 {"play", 3},    {"processed", 2},       {"unqueue", 10}};
    std::vector<unsigned char> ogg = fMakeOggTone(FRAMES_PER_BUFFER * 6, 2, 44100, 440.0f);
    for (const CASE& each : cases) {
        SCOPED_TRACE(each.call);
        device->refused = each.call;
        KC_LOG_CAPTURE caseLog;
        KC_SOUND* stream = fCreate(ogg, 4, true);
        ASSERT_NE(stream, nullptr);
        stream->fPlay();
        device->fConsume(stream->source, 1);
        mixer->fUpdate();
        EXPECT_TRUE(caseLog.fHasLine("! Al error : " + std::to_string(each.place) + " Invalid Operation"))
            << caseLog.text;
        device->refused.clear();
        stream->fStop();
    }
}

// A file that is not a whole Ogg file, or fails a read, gives no sound; one that no longer opens
// when its play comes says so and stays silent, and nothing reaches the device.
TEST_F(MixerTest, AStreamedFileThatCannotBeReadGivesNoSound) {
    std::vector<unsigned char> ogg = fMakeOggTone(FRAMES_PER_BUFFER * 3, 2, 44100, 440.0f);
    struct CASE {
        const char* name;
        size_t size;     // bytes of the file kept
        int64_t failAt;  // the byte whose read fails, or -1
    } cases[] = {{"truncated", ogg.size() - 10, -1}, {"read error", ogg.size(), static_cast<int64_t>(ogg.size() / 2)}};
    for (const CASE& each : cases) {
        SCOPED_TRACE(each.name);
        KC_LOG_CAPTURE caseLog;
        auto file = std::make_unique<KC_BYTES_STREAM>(std::vector<unsigned char>(ogg.begin(), ogg.begin() + each.size));
        file->failAt = each.failAt;
        EXPECT_EQ(mixer->fCreateSound(std::move(file), 4), nullptr);
        EXPECT_TRUE(caseLog.fHasLine("Bad loaded data sound")) << caseLog.text;
    }
    EXPECT_EQ(mixer->fCreateSound(nullptr, 4), nullptr);

    auto owned = std::make_unique<KC_BYTES_STREAM>(ogg);
    KC_BYTES_STREAM* file = owned.get();
    KC_SOUND* stream = mixer->fCreateSound(std::move(owned), 4);
    ASSERT_NE(stream, nullptr);
    file->reopens = false;
    const size_t sources = device->sources.size();
    stream->fRestart();
    EXPECT_TRUE(log.fHasLine("A stream's data no longer opens: it stays silent")) << log.text;
    EXPECT_FALSE(stream->audible);
    EXPECT_FALSE(device->fSource(stream->source)->playing);
    for (int i = 0; i < 3; ++i) mixer->fUpdate();
    stream->fSeek(10);
    stream->fStop();
    EXPECT_EQ(device->sources.size(), sources);
    fExpectNoErrors();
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
    EXPECT_TRUE(device->sources.empty());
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
        EXPECT_EQ(fCreate(ogg, 1, false), nullptr) << granule;
        EXPECT_EQ(caseLog.fCountLine("Bad loaded data sound"), 1) << caseLog.text;
        // Streamed, nothing is allocated by the claim: the stream plays what the pages hold.
        KC_SOUND* stream = fCreate(ogg, 4, true);
        EXPECT_NE(stream, nullptr) << granule;
        if (stream) {
            mixer->fRemoveSound(stream);  // it must not outlive the bytes it reads
            delete stream;
        }
    }
}

TEST_F(MixerTest, RemoveSoundHandsItBack) {
    std::vector<unsigned char> ogg = fMakeOggTone(4000, 1, 22050, 440.0f);
    KC_SOUND* sound = fCreate(ogg, 1, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(mixer->fRemoveSound(sound), 1);
    EXPECT_EQ(mixer->fRemoveSound(sound), -1);
    EXPECT_TRUE(mixer->sounds.empty());
    const uint32_t source = sound->source;
    delete sound;
    EXPECT_EQ(device->fSource(source), nullptr) << "a deleted sound gives its source back";
    EXPECT_TRUE(device->bufferMemory.empty()) << "and its buffer";
    fExpectNoErrors();
}

// The forged effect and music, read out of the audio pack the build made.
TEST_F(MixerTest, ForgedEffectAndTrackAreHeardAsTheyDecode) {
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
    KC_SOUND* effect = fCreate(files[0], 1, false);
    KC_SOUND* track = fCreate(files[1], 4, true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(track, nullptr);
    effect->fRestart();
    track->fRestart();
    device->fConsume(effect->source, 1);
    // About ten seconds of the track, a buffer at a time.
    for (int i = 0; i < 200; ++i) {
        device->fConsume(track->source, 1);
        mixer->fUpdate();
    }
    EXPECT_TRUE(track->playing);
    EXPECT_EQ(fSource(effect).heard, fDecodePcm(files[0]));
    const std::vector<char> trackPcm = fDecodePcm(files[1]);
    EXPECT_EQ(fSource(track).heard, fSlice(trackPcm, 0, 200 * BUFFER));
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < fSource(track).heard.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, &fSource(track).heard[i], 2);
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
    }
    EXPECT_GT(peak, 1000) << "the track is not silence";
    fExpectNoErrors();
}

}  // namespace

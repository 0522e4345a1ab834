// The software mixer's own arithmetic, without an output device: the test asks for the frames a
// device would and looks at them. The listener is placed by the game's own mixer, so the gains
// checked are the ones the game plays at.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/audio/mixing_audio_backend.h"
#include "engine/core/log.h"

using namespace KOR;

namespace {

constexpr double PI = 3.14159265358979323846;

// The mixer at a chosen output rate, as an SDL device that took its own rate would run it.
class RATED_BACKEND : public KC_MIXING_AUDIO_BACKEND {
public:
    explicit RATED_BACKEND(int rate) : _rate(rate) {}

protected:
    bool fOpenOutput(int& rate) override {
        rate = _rate;
        return true;
    }

private:
    int _rate;
};

std::vector<int16_t> fConstant(int frames, int channels, std::vector<float> values) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(values[i % channels] * 32767.0f));
    return pcm;
}

// A mono sine of amplitude 0.5 starting at phase.
std::vector<int16_t> fSine(int frames, int rate, double frequency, double phase = 0.0) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        pcm[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(16383.0 * std::cos(2 * PI * frequency * i / rate + phase)));
    return pcm;
}

struct STATS {
    double rms = 0.0;
    int crossings = 0;
    float largestStep = 0.0f;  // the largest change from one frame to the next
    float peak = 0.0f;
};

// Figures of one channel (0 left, 1 right) of interleaved stereo.
STATS fStats(const std::vector<float>& mix, int channel) {
    STATS stats;
    const size_t frames = mix.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        const float value = mix[2 * i + channel];
        stats.rms += static_cast<double>(value) * value;
        stats.peak = std::max(stats.peak, std::fabs(value));
        if (i == 0) continue;
        const float previous = mix[2 * (i - 1) + channel];
        stats.largestStep = std::max(stats.largestStep, std::fabs(value - previous));
        if ((previous < 0.0f) != (value < 0.0f)) ++stats.crossings;
    }
    stats.rms = std::sqrt(stats.rms / static_cast<double>(frames));
    return stats;
}

// The game's mixer on a software backend with no output: the test asks for the frames.
struct RIG {
    explicit RIG(int rate = KC_MIXING_AUDIO_BACKEND::OUTPUT_RATE)
        : device(new RATED_BACKEND(rate)), mixer(std::make_unique<KC_MIXER>(device)) {
        mixer->fInit();
    }

    uint32_t fSource() { return device->fCreateSource(); }
    uint32_t fBuffer(const std::vector<int16_t>& pcm, int channels, int rate) {
        const uint32_t buffer = device->fCreateBuffer();
        device->fBufferData(buffer, channels == 1 ? KC_PCM_FORMAT::MONO16 : KC_PCM_FORMAT::STEREO16, pcm.data(),
                            static_cast<int>(pcm.size() * 2), rate);
        return buffer;
    }
    // A source playing pcm from one buffer set on it.
    uint32_t fPlaying(const std::vector<int16_t>& pcm, int channels, int rate) {
        const uint32_t source = fSource();
        device->fSetBuffer(source, fBuffer(pcm, channels, rate));
        device->fPlay(source);
        return source;
    }
    std::vector<float> fMix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2, 7.0f);  // nothing is left of what was there
        device->fMix(out.data(), frames);
        return out;
    }
    std::string fError() {
        std::string text;
        return device->fTakeError(text) ? text : "none";
    }

    KC_LOG_CAPTURE log;
    KC_MIXING_AUDIO_BACKEND* device;  // owned by the mixer
    std::unique_ptr<KC_MIXER> mixer;
};

class MixingTest : public ::testing::Test, protected RIG {};

// The game's geometry (the listener at (1, 1, 1) looking at (1, 1, 2), up (0, -1, 0); sounds at the
// origin) worked out independently: the distance is √3, the right axis (2, 0, -1)/√5, the source
// at -1/√15 along it.
const double GAME_DISTANCE_GAIN = 1.0 / std::sqrt(3.0);
const double GAME_PAN_ANGLE = (1.0 - 1.0 / std::sqrt(15.0)) * PI / 4;
const double GAME_LEFT = GAME_DISTANCE_GAIN * std::cos(GAME_PAN_ANGLE);
const double GAME_RIGHT = GAME_DISTANCE_GAIN * std::sin(GAME_PAN_ANGLE);

struct TONE_CASE {
    int bufferRate, outputRate;
};

void PrintTo(const TONE_CASE& c, std::ostream* os) { *os << c.bufferRate << " Hz to " << c.outputRate << " Hz"; }

class ToneTest : public ::testing::TestWithParam<TONE_CASE> {};

TEST_P(ToneTest, AResampledMonoToneKeepsItsPitchAndLevelPlacedWhereTheGamePutsIt) {
    const TONE_CASE c = GetParam();
    RIG f(c.outputRate);
    constexpr double FREQUENCY = 441.0;
    // A second of it is mixed from a longer tone, so that the sound's own end is not measured.
    f.fPlaying(fSine(c.bufferRate * 11 / 10, c.bufferRate, FREQUENCY), 1, c.bufferRate);
    const std::vector<float> mix = f.fMix(c.outputRate);
    const STATS left = fStats(mix, 0), right = fStats(mix, 1);
    // Two crossings a period, give or take the ends.
    EXPECT_NEAR(left.crossings, 2 * FREQUENCY, 2);
    EXPECT_NEAR(right.crossings, 2 * FREQUENCY, 2);
    const double toneRms = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(left.rms, toneRms * GAME_LEFT, 0.002);
    EXPECT_NEAR(right.rms, toneRms * GAME_RIGHT, 0.002);
    // Smooth: no step larger than the tone's own steepest one at the output rate.
    const double steepest = 2 * PI * FREQUENCY / c.outputRate * 0.5 * GAME_LEFT;
    EXPECT_LE(left.largestStep, steepest * 1.02);
}

INSTANTIATE_TEST_SUITE_P(Rates, ToneTest,
                         ::testing::Values(TONE_CASE{22050, 44100}, TONE_CASE{44100, 44100}, TONE_CASE{11025, 44100},
                                           TONE_CASE{44100, 48000}, TONE_CASE{22050, 48000}));

struct PLACE_CASE {
    const char* what;
    int channels;
    std::vector<float> values;  // the constant signal, per channel
    float position[3];
    float gain;
    double left, right;  // the output expected
};

void PrintTo(const PLACE_CASE& c, std::ostream* os) { *os << c.what; }

class PlaceTest : public MixingTest, public ::testing::WithParamInterface<PLACE_CASE> {};

TEST_P(PlaceTest, GainsFollowTheDistanceModelAndTheListenersRightAxis) {
    const PLACE_CASE& c = GetParam();
    const uint32_t source = fPlaying(fConstant(1000, c.channels, c.values), c.channels, 44100);
    device->fSetPosition(source, c.position[0], c.position[1], c.position[2]);
    device->fSetGain(source, c.gain);
    const std::vector<float> mix = fMix(100);
    EXPECT_EQ(fError(), "none");
    for (int frame : {0, 50, 99}) {
        EXPECT_NEAR(mix[2 * frame], c.left, 2e-4) << c.what << " frame " << frame;
        EXPECT_NEAR(mix[2 * frame + 1], c.right, 2e-4) << c.what << " frame " << frame;
    }
}

const float ROOT5 = std::sqrt(5.0f);
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(
        PLACE_CASE{
            "a mono effect where the game puts it", 1, {0.5f}, {0, 0, 0}, 1.0f, 0.5 * GAME_LEFT, 0.5 * GAME_RIGHT},
        PLACE_CASE{"half its gain", 1, {0.5f}, {0, 0, 0}, 0.5f, 0.25 * GAME_LEFT, 0.25 * GAME_RIGHT},
        PLACE_CASE{"a gain above one counts as one", 1, {0.5f}, {0, 0, 0}, 3.0f, 0.5 * GAME_LEFT, 0.5 * GAME_RIGHT},
        PLACE_CASE{"on the listener: no distance, centred",
                   1,
                   {0.5f},
                   {1, 1, 1},
                   1.0f,
                   0.5 * std::sqrt(0.5),
                   0.5 * std::sqrt(0.5)},
        PLACE_CASE{"inside the reference distance: full gain",
                   1,
                   {0.5f},
                   {1, 1.5f, 1},
                   1.0f,
                   0.5 * std::sqrt(0.5),
                   0.5 * std::sqrt(0.5)},
        PLACE_CASE{"two units out on the right axis: all right, half gain",
                   1,
                   {0.5f},
                   {1 + 4 / ROOT5, 1, 1 - 2 / ROOT5},
                   1.0f,
                   0.0,
                   0.25},
        PLACE_CASE{"four units out on the left: all left, a quarter",
                   1,
                   {0.5f},
                   {1 - 8 / ROOT5, 1, 1 + 4 / ROOT5},
                   1.0f,
                   0.125,
                   0.0},
        PLACE_CASE{"a stereo track keeps its channels apart",
                   2,
                   {0.5f, -0.25f},
                   {0, 0, 0},
                   1.0f,
                   0.5 * GAME_DISTANCE_GAIN,
                   -0.25 * GAME_DISTANCE_GAIN},
        PLACE_CASE{"a stereo track is not panned off centre",
                   2,
                   {0.0f, 0.5f},
                   {1 + 4 / ROOT5, 1, 1 - 2 / ROOT5},
                   1.0f,
                   0.0,
                   0.25}));

// A change made while a tone sounds, and what the mix does with it. The tone is a 441 Hz sine of
// amplitude 0.5 at 44.1 kHz (a period of exactly 100 frames), starting from 0; the change comes at
// frame 1025, on a peak, where cutting it would step the whole amplitude at once.
struct CHANGE_CASE {
    const char* what;
    float gain;         // the source's gain before the change
    float position[3];  // and where it sits
    std::function<void(KC_MIXING_AUDIO_BACKEND&, uint32_t)> change;
    // Done 500 frames after the change, when set.
    std::function<void(KC_MIXING_AUDIO_BACKEND&, uint32_t)> then;
    double loudest;  // the largest channel gain the tone plays at, before or after
    bool silent;     // nothing is heard once the change has had its few milliseconds
};

void PrintTo(const CHANGE_CASE& c, std::ostream* os) { *os << c.what; }

class ChangeTest : public MixingTest, public ::testing::WithParamInterface<CHANGE_CASE> {};

constexpr int CHANGE_AT = 1025;

TEST_P(ChangeTest, StepsNoMoreThanTheToneItselfAndEndsWhereItShould) {
    const CHANGE_CASE& c = GetParam();
    const uint32_t source = fPlaying(fSine(88200, 44100, 441.0, -PI / 2), 1, 44100);
    device->fSetGain(source, c.gain);
    device->fSetPosition(source, c.position[0], c.position[1], c.position[2]);
    std::vector<float> mix = fMix(CHANGE_AT);
    c.change(*device, source);
    std::vector<float> after = fMix(500);
    if (c.then) c.then(*device, source);
    const std::vector<float> rest = fMix(1500);
    after.insert(after.end(), rest.begin(), rest.end());
    mix.insert(mix.end(), after.begin(), after.end());
    EXPECT_EQ(fError(), "none");

    const double steepest = 2 * PI * 441.0 / 44100 * 0.5 * c.loudest;
    const float largest = std::max(fStats(mix, 0).largestStep, fStats(mix, 1).largestStep);
    EXPECT_LE(largest, steepest * 1.1) << c.what << ": the largest step is " << largest << ", the tone's own "
                                       << steepest;
    // A few milliseconds after the change it has had its whole effect: 10 ms on, a stopped tone is
    // silent and a playing one is at its new level.
    const std::vector<float> settled(after.begin() + 2 * 441, after.begin() + 2 * 500);
    const float peak = std::max(fStats(settled, 0).peak, fStats(settled, 1).peak);
    if (c.silent)
        EXPECT_EQ(peak, 0.0f) << c.what;
    else
        EXPECT_GT(peak, 0.0f) << c.what;
}

const float LEFT_OUT[3] = {1 - 4 / ROOT5, 1, 1 + 2 / ROOT5};  // two units out on the left: all left, half gain
const float RIGHT_OUT[3] = {1 + 4 / ROOT5, 1, 1 - 2 / ROOT5};

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTest,
    ::testing::Values(
        CHANGE_CASE{"a stop", 1.0f, {0, 0, 0}, [](auto& d, uint32_t s) { d.fStop(s); }, nullptr, GAME_LEFT, true},
        CHANGE_CASE{"a pause",
                    1.0f,
                    {0, 0, 0},
                    [](auto& d, uint32_t s) { d.fStop(s); },
                    // resumed where it was: on the peak
                    [](auto& d, uint32_t s) {
                        d.fSetSampleOffset(s, CHANGE_AT);
                        d.fPlay(s);
                    },
                    GAME_LEFT,
                    true},
        CHANGE_CASE{"a stop whose buffer is taken off and emptied at once, as a sound decoded on play does",
                    1.0f,
                    {0, 0, 0},
                    [](auto& d, uint32_t s) {
                        d.fStop(s);
                        const uint32_t buffer = 1;  // the only one the rig made
                        d.fSetBuffer(s, 0);
                        d.fBufferData(buffer, KC_PCM_FORMAT::MONO16, nullptr, 0, 44100);
                    },
                    nullptr,
                    GAME_LEFT,
                    true},
        CHANGE_CASE{"a deleted source", 1.0f, {0, 0, 0}, [](auto& d, uint32_t s) { d.fDeleteSource(s); }, nullptr,
                    GAME_LEFT, true},
        // For a moment the old sound's tail and the new start sound together.
        CHANGE_CASE{"a restart while it sounds", 1.0f, {0, 0, 0}, [](auto& d, uint32_t s) { d.fPlay(s); }, nullptr,
                    2 * GAME_LEFT, false},
        CHANGE_CASE{"a jump to a trough while it sounds",
                    1.0f,
                    {0, 0, 0},
                    [](auto& d, uint32_t s) { d.fSetSampleOffset(s, CHANGE_AT + 50); },
                    nullptr,
                    GAME_LEFT,
                    false},
        CHANGE_CASE{"a gain from 1 to 0.1", 1.0f, {0, 0, 0}, [](auto& d, uint32_t s) { d.fSetGain(s, 0.1f); },
                    nullptr, GAME_LEFT, false},
        CHANGE_CASE{"a gain from 0.1 to 1", 0.1f, {0, 0, 0}, [](auto& d, uint32_t s) { d.fSetGain(s, 1.0f); },
                    nullptr, GAME_LEFT, false},
        CHANGE_CASE{"a pan from the left to the right",
                    1.0f,
                    {LEFT_OUT[0], LEFT_OUT[1], LEFT_OUT[2]},
                    [](auto& d, uint32_t s) { d.fSetPosition(s, RIGHT_OUT[0], RIGHT_OUT[1], RIGHT_OUT[2]); },
                    nullptr,
                    0.5,
                    false}));

TEST_F(MixingTest, AStoppedSourceIsStoppedAtOnceWhileItsSoundFadesOut) {
    const uint32_t source = fSource();
    std::vector<uint32_t> buffers;
    for (int i = 0; i < 3; ++i) {
        buffers.push_back(fBuffer(fConstant(1000, 1, {0.5f}), 1, 44100));
        device->fQueueBuffer(source, buffers.back());
    }
    device->fPlay(source);
    fMix(1500);
    device->fStop(source);
    // The caller sees the stop as it happens: every buffer played, free to be taken off and refilled.
    EXPECT_FALSE(device->fIsPlaying(source));
    EXPECT_EQ(device->fProcessedBuffers(source), 3);
    for (uint32_t buffer : buffers) EXPECT_EQ(device->fUnqueueBuffer(source), buffer);
    for (uint32_t buffer : buffers) device->fBufferData(buffer, KC_PCM_FORMAT::MONO16, nullptr, 0, 44100);
    EXPECT_EQ(fError(), "none");
    // What was sounding goes down from where it was to nothing, without a jump.
    const std::vector<float> tail = fMix(1000);
    EXPECT_NEAR(tail[0], 0.5 * GAME_LEFT, 0.01);
    EXPECT_LE(fStats(tail, 0).largestStep, 0.5 * GAME_LEFT / 100) << "a fade of at least a hundred frames";
    EXPECT_EQ(tail[2 * 999], 0.0f);
}

TEST_F(MixingTest, ALoopWrapsWithoutAClickAndNeverEnds) {
    // Twenty whole periods of a cosine, so that the last frame leads smoothly into the first; a loop
    // that fell to silence or jumped at the wrap would step far more than the tone does.
    const uint32_t source = fPlaying(fSine(1000, 22050, 441.0, 0.0), 1, 22050);
    device->fSetLooping(source, true);
    const std::vector<float> mix = fMix(44100);  // about 22 trips round the loop
    const STATS left = fStats(mix, 0);
    const double steepest = 2 * PI * 441.0 / 44100 * 0.5 * GAME_LEFT;
    EXPECT_LE(left.largestStep, steepest * 1.02);
    EXPECT_NEAR(left.rms, 0.5 / std::sqrt(2.0) * GAME_LEFT, 0.002);
    EXPECT_TRUE(device->fIsPlaying(source));
    EXPECT_EQ(device->fProcessedBuffers(source), 0) << "a looping source never finishes a buffer";
    // Without the loop, it plays to its end and stops.
    device->fSetLooping(source, false);
    fMix(2010);
    EXPECT_FALSE(device->fIsPlaying(source));
    EXPECT_EQ(fStats(fMix(100), 0).peak, 0.0f);
}

TEST_F(MixingTest, AQueuePlaysItsBuffersInOrderAndCountsThemPlayed) {
    const uint32_t source = fSource();
    const std::vector<float> levels = {0.1f, 0.2f, 0.3f};
    std::vector<uint32_t> buffers;
    for (float level : levels) {
        buffers.push_back(fBuffer(fConstant(100, 1, {level}), 1, 44100));
        device->fQueueBuffer(source, buffers.back());
    }
    EXPECT_EQ(device->fProcessedBuffers(source), 0);
    device->fPlay(source);
    std::vector<float> mix = fMix(150);
    EXPECT_NEAR(mix[2 * 0], 0.1 * GAME_LEFT, 1e-4);
    EXPECT_NEAR(mix[2 * 99], 0.1 * GAME_LEFT, 1e-4);
    EXPECT_NEAR(mix[2 * 100], 0.2 * GAME_LEFT, 1e-4);
    EXPECT_EQ(device->fProcessedBuffers(source), 1);
    EXPECT_EQ(device->fUnqueueBuffer(source), buffers[0]);
    EXPECT_EQ(device->fUnqueueBuffer(source), 0u) << "the second is still playing";
    EXPECT_EQ(fError(), "Invalid Value");
    // Refilled and queued again at the back, it plays after the third.
    device->fQueueBuffer(source, buffers[0]);
    mix = fMix(300);
    EXPECT_NEAR(mix[2 * 49], 0.2 * GAME_LEFT, 1e-4);
    EXPECT_NEAR(mix[2 * 50], 0.3 * GAME_LEFT, 1e-4);
    EXPECT_NEAR(mix[2 * 150], 0.1 * GAME_LEFT, 1e-4);
    EXPECT_EQ(mix[2 * 250], 0.0f) << "silence after the end of the queue";
    EXPECT_FALSE(device->fIsPlaying(source));
    EXPECT_EQ(device->fProcessedBuffers(source), 3);
    EXPECT_EQ(fError(), "none");
}

TEST_F(MixingTest, StopOffsetAndReplayMoveTheSourceWhereTheyShould) {
    // A ramp: each frame's value tells where the source is.
    std::vector<int16_t> ramp(2000);
    for (int i = 0; i < 2000; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(i * 15);
    // A jump fades out of where the source was and into where it goes: once the fades are over,
    // the frame mixed tells where the source was when the jump was made.
    const int settled = static_cast<int>(KC_MIXING_AUDIO_BACKEND::RAMP_SECONDS * 44100) + 30;
    auto where = [&] {
        const std::vector<float> mix = fMix(settled + 1);
        const double value = mix[2 * static_cast<size_t>(settled)] / GAME_LEFT * 32768.0 / 15.0;
        return static_cast<int>(std::lround(value)) - settled;
    };
    const uint32_t source = fSource();
    device->fSetBuffer(source, fBuffer(ramp, 1, 44100));
    // An offset set while stopped is where the next play starts, once.
    device->fSetSampleOffset(source, 500);
    device->fPlay(source);
    EXPECT_EQ(where(), 500);
    EXPECT_EQ(where(), 500 + settled + 1);
    // An offset set while playing moves at once; one beyond the end is refused and moves nothing.
    device->fSetSampleOffset(source, 100);
    EXPECT_EQ(where(), 100);
    device->fSetSampleOffset(source, 5000);
    EXPECT_EQ(fError(), "Invalid Value");
    EXPECT_EQ(where(), 100 + settled + 1);
    // Play while playing starts again from the beginning.
    device->fPlay(source);
    EXPECT_EQ(where(), 0);
    // Stopped, it is silent once its fade is over; played again, it starts from the beginning, the
    // offset used up.
    device->fStop(source);
    EXPECT_FALSE(device->fIsPlaying(source));
    fMix(settled);
    EXPECT_EQ(fStats(fMix(100), 0).peak, 0.0f);
    device->fPlay(source);
    EXPECT_EQ(where(), 0);
    // An offset past the end of what the next play holds starts it from the beginning.
    device->fStop(source);
    device->fSetSampleOffset(source, 2000);
    device->fPlay(source);
    EXPECT_EQ(where(), 0);
    EXPECT_EQ(fError(), "none");

    // A stopped queue counts every buffer played, so that all of them can be taken off.
    const uint32_t queue = fSource();
    for (int i = 0; i < 3; ++i) device->fQueueBuffer(queue, fBuffer(ramp, 1, 44100));
    device->fPlay(queue);
    fMix(10);
    EXPECT_EQ(device->fProcessedBuffers(queue), 0);
    device->fStop(queue);
    EXPECT_EQ(device->fProcessedBuffers(queue), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(device->fUnqueueBuffer(queue), 0u);
    EXPECT_EQ(fError(), "none");
}

TEST_F(MixingTest, SourcesBeyondTheContextsCountAreRefusedAsOutOfMemory) {
    const int limit = mixer->sourceCounts.mono + mixer->sourceCounts.stereo;
    std::vector<uint32_t> sources;
    for (int i = 0; i < limit; ++i) sources.push_back(fSource());
    EXPECT_EQ(std::count(sources.begin(), sources.end(), 0u), 0);
    EXPECT_EQ(fError(), "none");
    EXPECT_EQ(fSource(), 0u);
    EXPECT_EQ(fError(), "Out of Memory");
    EXPECT_EQ(fError(), "none") << "an error is read once";
    // A deleted source frees its place.
    device->fDeleteSource(sources.back());
    EXPECT_NE(fSource(), 0u);
    EXPECT_EQ(fError(), "none");
}

TEST_F(MixingTest, ALoudSumIsLimitedSmoothlyNeitherWrappedNorFlattened) {
    // Full-scale sources on the listener are centred at √½ each: two of them sum to √2 on each side.
    std::vector<uint32_t> loud, low;
    for (int i = 0; i < 2; ++i) {
        loud.push_back(fPlaying(fConstant(4000, 1, {1.0f}), 1, 44100));
        low.push_back(fPlaying(fConstant(4000, 1, {-1.0f}), 1, 44100));
    }
    for (uint32_t source : {loud[0], loud[1], low[0], low[1]}) device->fSetPosition(source, 1, 1, 1);
    std::vector<float> mix = fMix(10);
    EXPECT_NEAR(mix[0], 0.0f, 1e-4) << "opposite signals cancel before the limiter";
    for (uint32_t source : low) device->fStop(source);
    mix = fMix(1000);
    for (float value : std::vector<float>(mix.begin() + 2 * 500, mix.end())) {
        EXPECT_LE(value, 1.0f);
        EXPECT_GT(value, 0.9f);
    }
    for (uint32_t source : loud) device->fStop(source);
    for (uint32_t source : low) device->fPlay(source);
    mix = fMix(1000);
    for (float value : std::vector<float>(mix.begin() + 2 * 500, mix.end())) {
        EXPECT_GE(value, -1.0f);
        EXPECT_LT(value, -0.9f);
    }

    // Two tones in phase, each 0.9 of full scale on the listener: a sum of 1.27 at its peaks. Held
    // down by a gain that moves slowly, the sum keeps its shape, touching full scale only at its
    // peaks; a clamp would flatten four frames in ten of every period.
    RIG f;
    for (int i = 0; i < 2; ++i) {
        std::vector<int16_t> tone = fSine(44100, 44100, 441.0);
        for (int16_t& sample : tone) sample = static_cast<int16_t>(sample * 1.8);
        const uint32_t source = f.fPlaying(tone, 1, 44100);
        f.device->fSetPosition(source, 1, 1, 1);
    }
    const std::vector<float> loudTone = f.fMix(22050);
    const std::vector<float> settled(loudTone.begin() + 2 * 4410, loudTone.end());
    const STATS stats = fStats(settled, 0);
    EXPECT_LE(stats.peak, 1.0f);
    EXPECT_GT(stats.peak, 0.9f);
    const auto flat = std::count_if(settled.begin(), settled.end(), [](float v) { return std::fabs(v) > 0.9999f; });
    EXPECT_LT(static_cast<double>(flat) / static_cast<double>(settled.size()), 0.05);
    EXPECT_LE(fStats(loudTone, 0).largestStep, 2 * PI * 441.0 / 44100 * 0.9 * 2 * std::sqrt(0.5) * 1.02);
}

TEST_F(MixingTest, TheGamesCallsAndAMixingThreadShareSourcesAndBuffersSafely) {
    // A stream refilled buffer by buffer, an effect restarted, moved and turned, and an effect whose
    // samples are let go and given again, all while another thread mixes without pause: every call
    // is one a device accepts, and no buffer's samples go while the mix still reads them.
    const uint32_t stream = fSource();
    std::vector<uint32_t> queue;
    for (int i = 0; i < 4; ++i) {
        queue.push_back(fBuffer(fSine(256, 22050, 441.0), 1, 22050));
        device->fQueueBuffer(stream, queue.back());
    }
    device->fPlay(stream);
    const uint32_t effect = fPlaying(fSine(3000, 44100, 441.0), 1, 44100);
    const uint32_t seldom = fSource();
    const uint32_t seldomBuffer = fBuffer(fSine(500, 44100, 441.0), 1, 44100);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread mixing([&] {
        std::vector<float> out(2 * 256);
        while (!stop) {
            device->fMix(out.data(), 256);
            ++blocks;
        }
    });
    int refilled = 0;
    const std::vector<int16_t> refill = fSine(256, 22050, 441.0);
    for (int i = 0; i < 3000; ++i) {
        for (int processed = device->fProcessedBuffers(stream); processed > 0; --processed) {
            const uint32_t done = device->fUnqueueBuffer(stream);
            device->fBufferData(done, KC_PCM_FORMAT::MONO16, refill.data(), static_cast<int>(refill.size() * 2), 22050);
            device->fQueueBuffer(stream, done);
            ++refilled;
        }
        if (!device->fIsPlaying(stream)) device->fPlay(stream);
        if (i % 7 == 0) device->fPlay(effect);
        device->fSetGain(effect, static_cast<float>(i % 10) / 10.0f);
        device->fSetPosition(effect, static_cast<float>(i % 5), 0.0f, 0.0f);
        if (i % 3 == 0) {
            device->fStop(seldom);
            device->fSetBuffer(seldom, 0);
            const std::vector<int16_t> samples = fSine(500 + i % 100, 44100, 441.0);
            device->fBufferData(seldomBuffer, KC_PCM_FORMAT::MONO16, samples.data(),
                                static_cast<int>(samples.size() * 2), 44100);
            device->fSetBuffer(seldom, seldomBuffer);
            device->fPlay(seldom);
        }
        if (i % 100 == 0) std::this_thread::yield();
    }
    stop = true;
    mixing.join();
    EXPECT_EQ(fError(), "none");
    EXPECT_GT(blocks.load(), 0);
    EXPECT_GT(refilled, 0) << "the stream was never played on";
}

struct BAD_CALL {
    const char* what;
    std::string error;
};

TEST_F(MixingTest, CallsADeviceWouldRefuseLeaveAnErrorAndChangeNothing) {
    const uint32_t single = fPlaying(fConstant(100, 1, {0.5f}), 1, 44100);
    const uint32_t queue = fSource();
    const uint32_t queued = fBuffer(fConstant(100, 2, {0.1f, 0.1f}), 2, 44100);
    device->fQueueBuffer(queue, queued);
    const uint32_t free = fBuffer(fConstant(100, 1, {0.1f}), 1, 22050);
    const int16_t pcm[3] = {1, 2, 3};
    const std::vector<std::pair<BAD_CALL, std::function<void()>>> calls = {
        {{"play an unknown source", "Invalid Name"}, [&] { device->fPlay(999); }},
        {{"queue an unknown buffer", "Invalid Name"}, [&] { device->fQueueBuffer(queue, 999); }},
        {{"delete an unknown buffer", "Invalid Name"}, [&] { device->fDeleteBuffer(999); }},
        {{"queue onto a single buffer", "Invalid Operation"}, [&] { device->fQueueBuffer(single, free); }},
        {{"queue another format", "Invalid Operation"}, [&] { device->fQueueBuffer(queue, free); }},
        {{"set a buffer on a playing source", "Invalid Operation"}, [&] { device->fSetBuffer(single, free); }},
        {{"set an unknown buffer", "Invalid Value"}, [&] { device->fSetBuffer(queue, 999); }},
        {{"delete a queued buffer", "Invalid Operation"}, [&] { device->fDeleteBuffer(queued); }},
        {{"change a queued buffer", "Invalid Operation"},
         [&] { device->fBufferData(queued, KC_PCM_FORMAT::MONO16, pcm, 6, 44100); }},
        {{"half a stereo frame", "Invalid Value"},
         [&] { device->fBufferData(free, KC_PCM_FORMAT::STEREO16, pcm, 6, 44100); }},
        {{"no rate", "Invalid Value"}, [&] { device->fBufferData(free, KC_PCM_FORMAT::MONO16, pcm, 6, 0); }},
        {{"a negative gain", "Invalid Value"}, [&] { device->fSetGain(single, -1.0f); }},
        {{"a position at infinity", "Invalid Value"}, [&] { device->fSetPosition(single, INFINITY, 0, 0); }},
        {{"unqueue what was not played", "Invalid Value"}, [&] { device->fUnqueueBuffer(queue); }},
        {{"unqueue from a single buffer", "Invalid Value"}, [&] { device->fUnqueueBuffer(single); }},
    };
    const std::vector<float> before = fMix(10);
    for (const auto& [call, run] : calls) {
        run();
        EXPECT_EQ(fError(), call.error) << call.what;
    }
    // The first error stays until it is read.
    device->fPlay(999);
    device->fSetGain(single, -1.0f);
    EXPECT_EQ(fError(), "Invalid Name");
    // Nothing changed: the effect plays on at its gain, the queue still holds its buffer.
    const std::vector<float> after = fMix(10);
    EXPECT_NEAR(after[0], before[0], 1e-6);
    EXPECT_TRUE(device->fIsPlaying(single));
    device->fPlay(queue);
    EXPECT_TRUE(device->fIsPlaying(queue));
    EXPECT_EQ(fError(), "none");
    // Without a current context, every source call is refused.
    device->fMakeCurrent(0);
    device->fPlay(single);
    EXPECT_EQ(fError(), "Invalid Operation");
    EXPECT_EQ(device->fCreateSource(), 0u);
    device->fMakeCurrent(mixer->context);
}

}  // namespace

// The sound stage of the forge: every effect and track the game plays, decoded and measured.
#include <gtest/gtest.h>

#ifdef KOR_FORGE_STAGES

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <vorbis/vorbisfile.h>

#include "game/play/music_manager.h"
#include "game/play/sound_manager.h"
#include "tests/harness/temp_folder.h"
#include "tools/forge/audio/audio.h"

namespace {

namespace fs = std::filesystem;

// Forges every sound once into a temporary folder, decodes the files to float samples and measures
// length, peak, loudness and zero crossings against what the game needs. The fixture shares the
// decoded sounds between its tests, which look them up by the file names in the game's own sound
// and music managers. Samples are interleaved, so positions and counts are in single values and
// not in frames. A second run checks that the output repeats byte for byte, and a blocked folder
// checks the failure path.
struct DECODED {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // every channel, interleaved
    // Values are divided by channels times rate: 88200 values in stereo at 44100 Hz are one
    // second. Both fields must be set first.
    double fSeconds() const { return double(samples.size()) / double(channels * rate); }
    // The largest distance from zero on either side; full scale is 1.
    float fPeak() const {
        float peak = 0.0f;
        for (float sample : samples) peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    // Root mean square of a range of values, clamped to what exists. The inner min keeps from plus
    // the default count from overflowing. An empty range gives 0, which avoids a division by zero.
    float fRms(size_t from = 0, size_t count = SIZE_MAX) const {
        double energy = 0.0;
        size_t end = std::min(samples.size(), from + std::min(count, samples.size()));
        for (size_t i = from; i < end; ++i) energy += double(samples[i]) * samples[i];
        return end > from ? float(std::sqrt(energy / double(end - from))) : 0.0f;
    }
};

// Returns false when the file cannot be opened or any part of it is damaged; decoded may then hold
// part of the sound.
bool fDecode(const fs::path& path, DECODED& decoded) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    // The info belongs to the open file, so its values are copied before ov_clear.
    vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = int(info->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // 4096 is only an upper limit and a call may give fewer frames. Zero means the end, and a
        // negative value an error or a gap in the data.
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&file);
            return false;
        }
        if (frames == 0) break;
        // The decoder hands out one array per channel; this weaves them together frame by frame.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < decoded.channels; ++c) decoded.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

class ForgedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new KOR::KC_TEMP_FOLDER();
        // Done once for the suite, since all tests of the fixture only measure the result.
        ASSERT_EQ(FORGE::fForgeSounds(folder->path), 0);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder->path))
            ASSERT_TRUE(fDecode(entry.path(), sounds[entry.path().filename().string()])) << entry.path();
    }
    static void TearDownTestSuite() {
        delete folder;
        // The map is static, so it is emptied for the case that the suite runs again in the same
        // process.
        sounds.clear();
    }
    static inline KOR::KC_TEMP_FOLDER* folder = nullptr;
    static inline std::map<std::string, DECODED> sounds;
};

TEST_F(ForgedSounds, WritesExactlyTheFilesTheGamePlays) {
    std::set<std::string> expected(std::begin(MAHJONG_SOUND_MANAGER::EFFECT_FILES),
                                   std::end(MAHJONG_SOUND_MANAGER::EFFECT_FILES));
    expected.insert(std::begin(MAHJONG_MUSIC_MANAGER::TRACK_FILES), std::end(MAHJONG_MUSIC_MANAGER::TRACK_FILES));
    std::set<std::string> written;
    for (const auto& [name, sound] : sounds) written.insert(name);
    // Comparing whole sets catches a missing file as well as one that the game never plays.
    EXPECT_EQ(written, expected);
}

TEST_F(ForgedSounds, EffectsAreShortPromptAndAudible) {
    for (const char* name : MAHJONG_SOUND_MANAGER::EFFECT_FILES) {
        // A missing name would add an empty sound with no channels; its length is then not a
        // number, and every comparison with it fails.
        const DECODED& sound = sounds[name];
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_GT(sound.fSeconds(), 0.05) << name;
        EXPECT_LT(sound.fSeconds(), 3.0) << name;
        EXPECT_GT(sound.fPeak(), 0.3f) << name;
        EXPECT_LT(sound.fPeak(), 0.99f) << name << " clips";
        // Feedback must come at once: the game restarts some effects every frame, so their
        // first 15 ms are what is heard.
        EXPECT_GT(sound.fRms(0, size_t(0.015 * sound.rate)), 0.02f) << name;
    }
}

TEST_F(ForgedSounds, FrequentEffectsStayBriefAndFanfaresGrowWithTheStars) {
    // These repeat quickly (each click, each pair, each coin of the counter).
    for (const char* name : {"button_click.ogg", "tile_select.ogg", "tile_collapse.ogg", "money.ogg"})
        EXPECT_LT(sounds[name].fSeconds(), 0.25) << name;
    // With the next line this puts the three results in strict order: normal, good, excellent.
    EXPECT_LT(sounds["level_normal.ogg"].fSeconds(), sounds["level_good.ogg"].fSeconds());
    EXPECT_LT(sounds["level_good.ogg"].fSeconds(), sounds["level_excellent.ogg"].fSeconds());
}

// The loudness windows at the end step by ten seconds of stereo values, hence the factor 2; a rest
// shorter than ten seconds is not measured.
TEST_F(ForgedSounds, TracksAreLongTonalAndUnclipped) {
    for (const char* name : MAHJONG_MUSIC_MANAGER::TRACK_FILES) {
        const DECODED& track = sounds[name];
        EXPECT_EQ(track.channels, 2) << name;
        EXPECT_GE(track.fSeconds(), 60.0) << name;
        EXPECT_LE(track.fSeconds(), 180.0) << name;
        EXPECT_LT(track.fPeak(), 0.95f) << name;
        EXPECT_GT(track.fRms(), 0.05f) << name;
        // Music, not noise: pitched voices below 1.5 kHz cross zero far less often than noise,
        // which crosses on about every other sample.
        size_t crossings = 0, frames = track.samples.size() / 2;
        for (size_t i = 1; i < frames; ++i)
            crossings += (track.samples[2 * i] >= 0.0f) != (track.samples[2 * i - 2] >= 0.0f);
        EXPECT_LT(double(crossings) / double(frames), 0.1) << name;
        // No long silence inside: every ten seconds holds sound.
        for (size_t from = 0; from + 10 * 2 * track.rate <= track.samples.size(); from += 10 * 2 * track.rate)
            EXPECT_GT(track.fRms(from, 10 * 2 * track.rate), 0.02f)
                << name << " at " << from / (2 * track.rate) << " s";
    }
}

TEST_F(ForgedSounds, ForgingIsDeterministic) {
    KOR::KC_TEMP_FOLDER again;
    ASSERT_EQ(FORGE::fForgeSounds(again.path), 0);
    // Files are paired by name. One that is missing from the second run reads as empty and so
    // differs.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder->path)) {
        std::ifstream a(entry.path(), std::ios::binary),
            b(fs::path(again.path) / entry.path().filename(), std::ios::binary);
        std::stringstream first, second;
        first << a.rdbuf();
        second << b.rdbuf();
        EXPECT_TRUE(first.str() == second.str()) << entry.path().filename();
    }
}

TEST(ForgeSounds, AFolderThatCannotBeMadeFailsWithTheReason) {
    KOR::KC_TEMP_FOLDER scratch;
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // a user with full rights.
    const fs::path blocker = fs::path(scratch.path) / "file";
    std::ofstream(blocker) << "not a folder";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(FORGE::fForgeSounds((blocker / "audio").string()), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("forge sounds: cannot create"), std::string::npos);
}

}  // namespace

#else

TEST(ForgeSounds, NeedsTheForgeStages) { GTEST_SKIP() << "the forge is not part of this build"; }

#endif

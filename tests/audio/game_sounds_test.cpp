// The game's effects and music loaded out of a password audio pack written here, played on the
// recording backend.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include "engine/audio/mixer.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/play/music_manager.h"
#include "game/play/sound_manager.h"
#include "tests/audio/ogg_maker.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

using FILES = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

// Runs in a working folder with a file system, a loader and a mixer made there.
class GameSoundsFixture : public ::testing::Test {
protected:
    // Saves the working folder and the two globals, then puts the test's own in their place. The
    // folder changes first because the file system is to be made inside it, and each global is set
    // before the next object is built. A derived SetUp must call this before anything uses files,
    // loader or mixer.
    void fEnter(const std::string& folder) {
        savedFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(folder);
        savedFiles = gFileSystem;
        savedLoader = gLoader;
        {
            // This extra capture lives only for the block, so it spans the file system's
            // construction and nothing after it.
            KC_LOG_CAPTURE quiet;
            files = new KC_FILE_SYSTEM();
        }
        gFileSystem = files;
        loader = new KC_RESOURCE_LOADER();
        gLoader = loader;
        device = new KC_RECORDING_AUDIO_BACKEND;
        // The mixer plays on this device, and the fixture keeps the pointer so that tests can look
        // at what was played.
        mixer = new KC_MIXER(device);
        mixer->fInit();
    }
    void TearDown() override {
        // files stays null when SetUp stopped before fEnter, and then there is nothing to undo.
        if (!files) return;
        // The mixer goes first, while the loader and files still exist. The globals are then put
        // back before the test's objects are deleted, so they never point at freed memory.
        delete mixer;
        gLoader = savedLoader;
        gFileSystem = savedFiles;
        delete loader;
        delete files;
        // The process must leave the scratch folder before the temp member, destroyed after
        // TearDown, goes away.
        std::filesystem::current_path(savedFolder);
    }

    // The saved members hold what fEnter replaced and TearDown restores. The saved pointers are
    // not owned and must not be deleted here.
    std::string savedFolder;
    KC_FILE_SYSTEM* savedFiles = nullptr;
    KC_FILE_SYSTEM* files = nullptr;
    KC_RESOURCE_LOADER* savedLoader = nullptr;
    KC_RESOURCE_LOADER* loader = nullptr;
    KC_RECORDING_AUDIO_BACKEND* device = nullptr;
    KC_MIXER* mixer = nullptr;
    KC_LOG_CAPTURE log;
};

// A scratch working folder whose pack_keys.xml names the audio pack's password.
class GameSoundsTest : public GameSoundsFixture {
protected:
    // It holds characters that XML must escape, so the tests also show that the password survives
    // being written to and read from pack_keys.xml.
    static constexpr const char* PASSWORD = "aUd10-pack'<&>\"-38-characters-long-xyz";

    // The keys can be written only after fEnter, which makes the file system that names the base
    // folder. The pack itself is left to each test, so one of them can run without it.
    void SetUp() override {
        fEnter(temp.path);
        pugi::xml_document keys;
        pugi::xml_node pack = keys.append_child("pack_keys").append_child("pack");
        pack.append_attribute("name") = AUDIO_PACK;
        pack.append_attribute("password") = PASSWORD;
        ASSERT_TRUE(keys.save_file((files->fGetBaseFolder() + "pack_keys.xml").c_str()));
    }
    // Must run before the managers are constructed, since they load in their constructors. A
    // failed assertion here returns from this helper only; the calling test goes on.
    void fWriteAudioPack(const FILES& contents) {
        const std::string path = files->fGetResourcesFolder() + AUDIO_PACK;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        int error = 0;
        // Truncating discards an archive already at this path, so the pack holds just the given
        // files.
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        for (const auto& [name, bytes] : contents) {
            // The last argument, 0, tells libzip not to free the buffer. It does not copy it
            // either, so contents must stay alive until zip_close.
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            zip_int64_t index = zip_file_add(zip, name.c_str(), source, 0);
            // A failed add gives -1, which has to be caught before the cast to an unsigned index.
            ASSERT_GE(index, 0);
            ASSERT_EQ(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, PASSWORD), 0);
        }
        // libzip reads the buffers, encrypts and writes the archive only now, so errors in those
        // steps show up here.
        ASSERT_EQ(zip_close(zip), 0);
    }

    KC_TEMP_FOLDER temp;
};

TEST_F(GameSoundsTest, EffectsLoadByNameAndMissingOrBadOnesStaySilent) {
    std::vector<unsigned char> tone = fMakeOggTone(11025, 1, 22050, 440.0f);
    // Cut to half its bytes, the file is present in the pack but damaged, unlike money.ogg, which
    // is not there at all.
    std::vector<unsigned char> bad(tone.begin(), tone.begin() + tone.size() / 2);
    fWriteAudioPack({{"button_click.ogg", tone}, {"tile_collapse.ogg", tone}, {"error.ogg", bad}});

    MAHJONG_SOUND_MANAGER effects(true);
    // An effect that fails to load keeps its entry with a null sound, so the count matches the
    // whole list and the at calls below find their keys.
    ASSERT_EQ(effects.sounds.size(), std::size(MAHJONG_SOUND_MANAGER::EFFECT_FILES));
    KC_SOUND* collapse = effects.sounds.at("tile_collapse.ogg");
    ASSERT_NE(collapse, nullptr);
    EXPECT_FALSE(collapse->streamed);
    EXPECT_NE(effects.sounds.at("button_click.ogg"), nullptr);
    // Damaged and missing effects both end as null; only the log lines tell them apart.
    EXPECT_EQ(effects.sounds.at("error.ogg"), nullptr);
    EXPECT_EQ(effects.sounds.at("money.ogg"), nullptr);
    EXPECT_TRUE(log.fHasLine("Bad loaded data sound"));
    EXPECT_TRUE(log.fHasLine("No resource money.ogg"));

    effects.fPlay("tile_collapse.ogg");
    effects.fPlay("tile_collapse.ogg");  // the same frame: restarted, one instance
    EXPECT_TRUE(collapse->playing);
    const KC_RECORDING_AUDIO_BACKEND::SOURCE* source = device->fSource(collapse->source);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->playing);
    EXPECT_EQ(source->plays, 2);
    // The first play stops the source too, so two plays make two stops.
    EXPECT_EQ(source->stops, 2) << "each play restarts it";
    effects.fPlay("error.ogg");
    // Playing an unknown name must do no harm; it leaves a null entry under that name.
    effects.fPlay("never_heard_of.ogg");
    EXPECT_EQ(effects.sounds.at("never_heard_of.ogg"), nullptr);

    // Volumes are held to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0, while 0.4 passes
    // unchanged.
    const struct { float set, gain; } volumes[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& volume : volumes) {
        effects.fSetVolume(volume.set);
        EXPECT_FLOAT_EQ(source->gain, volume.gain) << volume.set;
    }
    // The message is evaluated only on failure, so front is never called on an empty list.
    EXPECT_TRUE(device->errors.empty()) << device->errors.front();
}

TEST_F(GameSoundsTest, MusicShufflesThePackTracksAndSkipsTheMissingOne) {
    std::vector<unsigned char> track = fMakeOggTone(6000, 2, 44100, 523.0f);
    fWriteAudioPack({{"track01.ogg", track}, {"track02.ogg", track}, {"track03.ogg", track}});
    MAHJONG_SOUND_MANAGER effects(true);  // registers the pack first, as the game does
    MAHJONG_MUSIC_MANAGER music;
    EXPECT_EQ(loader->packs.size(), 1u) << "the pack stays registered once";
    // Only three tracks were packed. The fourth keeps its place as null, so indexes still match
    // the track list.
    ASSERT_EQ(music.tracks.size(), 4u);
    EXPECT_EQ(music.tracks[3], nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(music.tracks[i], nullptr);
        EXPECT_TRUE(music.tracks[i]->streamed);
        EXPECT_EQ(music.tracks[i]->buffers.size(), 4u);
    }
    EXPECT_TRUE(music.musicOn);
    EXPECT_NE(music.current, 0);
    // The tracks are read from the pack while they play: the loader holds none of their bytes.
    for (const char* name : {"track01.ogg", "track02.ogg", "track03.ogg"}) {
        KC_RESOURCE* record = loader->fFindResource(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->content, nullptr) << name;
    }

    // Each track fills under three buffers: the device plays one buffer an update, and the tracks
    // end and follow one another.
    std::vector<int> order{music.current};
    // The limit of 100 updates makes a player that never moves on fail the size check below
    // instead of hanging the test. In each round the device uses up a buffer before the mixer
    // updates, and the music manager looks last, so it sees a track's end in the same round.
    for (int update = 0; update < 100 && order.size() < 4; ++update) {
        device->fConsume(music.tracks[music.current]->source, 1);
        mixer->fUpdate();
        music.fUpdate();
        if (music.current != order.back()) order.push_back(music.current);
    }
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 3), 0);
    // The first three tracks are some order of 0, 1 and 2: none repeats until all have played. The
    // fourth opens a new cycle and must differ from the one just heard.
    std::vector<int> firstCycle(order.begin(), order.begin() + 3);
    std::sort(firstCycle.begin(), firstCycle.end());
    EXPECT_EQ(firstCycle, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(order[3], order[2]);
    // A track that played once was heard from the pack from its first byte.
    const std::vector<char> pcm = fDecodePcm(track);
    // The third track is the one to use: it ended the first cycle and order[3] differs from it, so
    // it cannot have started again. The first or second may already be playing a second time.
    const std::vector<char>& heard = device->fSource(music.tracks[order[2]]->source)->heard;
    ASSERT_GE(heard.size(), static_cast<size_t>(KC_SOUND::STREAM_BUFFER_SIZE));
    ASSERT_LE(heard.size(), pcm.size());
    // Only the heard part is compared, as a prefix of the whole decoded track.
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), pcm.begin()));

    music.fStop();
    EXPECT_FALSE(music.musicOn);
    EXPECT_FALSE(music.tracks[music.current]->playing);
}

// SetUp wrote the keys but no pack, so every load fails.
TEST_F(GameSoundsTest, WithoutThePackNothingLoadsAndNothingPlays) {
    MAHJONG_SOUND_MANAGER effects(true);
    MAHJONG_MUSIC_MANAGER music;
    EXPECT_TRUE(
        std::all_of(effects.sounds.begin(), effects.sounds.end(), [](const auto& e) { return e.second == nullptr; }));
    EXPECT_FALSE(music.musicOn);
    effects.fPlay("button_click.ogg");
    music.fUpdate();
    EXPECT_TRUE(mixer->sounds.empty());
    // Updating with no tracks must not even try to pick one.
    EXPECT_EQ(log.text.find("new track"), std::string::npos);
}

// The forge's audio pack, read with the forged pack_keys.xml: every effect and track decodes.
class ForgedGameSoundsTest : public GameSoundsFixture {
protected:
    void SetUp() override {
        const std::filesystem::path resources = KOR_RESOURCES_DIR;
        // Both files are checked before fEnter, so a missing one leaves the globals and working
        // folder untouched. The folder entered is the parent of the resources, where pack_keys.xml
        // lies.
        if (!std::filesystem::is_regular_file(resources / AUDIO_PACK) ||
            !std::filesystem::is_regular_file(resources.parent_path() / "pack_keys.xml"))
            KC_PREREQUISITE_MISSING() << "no forged audio pack in " << resources;
        fEnter(resources.parent_path().string());
    }
};

TEST_F(ForgedGameSoundsTest, EveryEffectAndTrackLoads) {
    MAHJONG_SOUND_MANAGER effects(true);
    // The seldom effects hold no PCM until they are played; the others hold theirs from the start.
    for (const char* name : MAHJONG_SOUND_MANAGER::EFFECT_FILES) {
        KC_SOUND* sound = effects.sounds.at(name);
        ASSERT_NE(sound, nullptr) << name;
        // The names are compared as strings because equal literals need not share an address.
        const bool seldom = std::count_if(std::begin(MAHJONG_SOUND_MANAGER::SELDOM_EFFECTS),
                                          std::end(MAHJONG_SOUND_MANAGER::SELDOM_EFFECTS),
                                          [name](const char* each) { return std::string(each) == name; }) == 1;
        EXPECT_EQ(sound->decodeOnPlay, seldom) << name;
        // This must be checked before any effect is played: until then a seldom effect's first
        // buffer is empty and the others' is filled.
        EXPECT_EQ(device->bufferMemory[sound->buffers.front()].pcm.empty(), seldom) << name;
    }
    MAHJONG_MUSIC_MANAGER music;
    for (size_t i = 0; i < music.tracks.size(); ++i)
        EXPECT_NE(music.tracks[i], nullptr) << MAHJONG_MUSIC_MANAGER::TRACK_FILES[i];
    EXPECT_TRUE(music.musicOn);
    for (const char* name : MAHJONG_MUSIC_MANAGER::TRACK_FILES)
        EXPECT_EQ(loader->fFindResource(name)->content, nullptr) << name << " is held whole";
    // The context's source counts cover every sound the game makes, by channel count.
    KC_SOURCE_COUNTS used;
    // Both managers must still be alive here so that the mixer lists effects and tracks together.
    // Any format other than MONO16 is counted as stereo.
    for (KC_SOUND* sound : mixer->sounds) {
        EXPECT_TRUE(sound->audible) << "a sound without a source";
        ++(sound->format == KC_PCM_FORMAT::MONO16 ? used.mono : used.stereo);
    }
    // The context may have asked for more sources than are used, but not fewer.
    EXPECT_LE(used.mono, device->asked.mono);
    EXPECT_LE(used.stereo, device->asked.stereo);
    // Checked last, so that the log covers all the loading above.
    EXPECT_FALSE(log.fHasLine("No source for a sound"));
    EXPECT_FALSE(log.fHasLine("Bad loaded data sound"));
    EXPECT_FALSE(log.fHasLine("Resource error"));
    EXPECT_EQ(log.text.find("! Al error"), std::string::npos) << log.text;
}

}  // namespace

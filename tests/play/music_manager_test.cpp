// The music shuffle. The tracks here are sounds that were never loaded: they keep their playing
// state without touching an audio device, which is all the shuffle looks at.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "game/play/music_manager.h"

using KOR::KC_SOUND;

namespace {

// The tests write straight to the manager's public state, such as playing, played and current, to
// bring the shuffle to the point they want to check.
struct MusicManagerTest : ::testing::Test {
    // Tracks 0..3; missing ones are given as null.
    std::vector<KC_SOUND*> fTracks(std::vector<bool> present) {
        std::vector<KC_SOUND*> tracks;
        for (bool p : present) {
            // A sound is made even for a missing track; only the pointer handed out is null.
            // Growing the vector moves the unique_ptrs, not the sounds, so earlier raw pointers
            // stay valid.
            owned.push_back(std::make_unique<KC_SOUND>());
            tracks.push_back(p ? owned.back().get() : nullptr);
        }
        return tracks;
    }
    // Lets the current track end and runs updates until the next one starts; returns its index.
    static int fEndCurrent(MAHJONG_MUSIC_MANAGER& music) {
        // Clearing the flag stands for the track running out. The current entry must not be null,
        // so this cannot be used on a manager without tracks.
        music.tracks[music.current]->playing = false;
        music.fUpdate();
        return music.current;
    }
    // The manager is given raw pointers. As a fixture member this list outlives the managers,
    // which are locals of the test bodies.
    std::vector<std::unique_ptr<KC_SOUND>> owned;
    KOR::KC_LOG_CAPTURE log;
};

TEST_F(MusicManagerTest, CyclesPlayEveryTrackOnceAndNeverRepeatAcrossTheBoundary) {
    for (unsigned seed : {1u, 2u, 7u, 1234u}) {
        // Seeding comes before construction because the constructor already picks the first track.
        std::srand(seed);
        MAHJONG_MUSIC_MANAGER music(fTracks({true, true, true, true}));
        ASSERT_TRUE(music.musicOn);
        EXPECT_NE(music.current, 0) << "the first pick differs from the starting index 0";
        std::vector<int> order{music.current};
        // The first pick and 39 more make 40, ten full cycles of four.
        for (int i = 0; i < 39; ++i) order.push_back(fEndCurrent(music));
        for (size_t cycle = 0; cycle < order.size(); cycle += 4) {
            std::vector<int> seen(4, 0);
            for (size_t i = cycle; i < cycle + 4; ++i) ++seen[order[i]];
            EXPECT_EQ(seen, std::vector<int>(4, 1)) << "seed " << seed << " cycle " << cycle / 4;
            if (cycle > 0) { EXPECT_NE(order[cycle], order[cycle - 1]) << "seed " << seed; }
        }
        EXPECT_TRUE(log.fHasLine("new track " + std::to_string(order.back())));
    }
}

TEST_F(MusicManagerTest, AfterAFullCycleTheTrackThatJustEndedIsNotPickedFirst) {
    // With one seed the ended track could be avoided by luck; fifty make that very unlikely.
    for (unsigned seed = 0; seed < 50; ++seed) {
        std::srand(seed);
        MAHJONG_MUSIC_MANAGER music(fTracks({true, true, true, true}));
        music.played = {1, 1, 1, 1};  // 2, 0, 3 and 1 have played
        music.current = 1;
        // The flags are all set, so this call has to clear them and then mark its own pick,
        // leaving exactly one set.
        music.fNextTrack();
        EXPECT_NE(music.current, 1);
        EXPECT_EQ(music.played[music.current], 1);
        EXPECT_EQ(std::count(music.played.begin(), music.played.end(), 1), 1) << "flags cleared for the new cycle";
    }
}

TEST_F(MusicManagerTest, UpdateWaitsForTheTrackToEndAndStopEndsTheMusic) {
    MAHJONG_MUSIC_MANAGER music(fTracks({true, true, true, true}));
    int first = music.current;
    EXPECT_TRUE(music.tracks[first]->playing);
    for (int i = 0; i < 5; ++i) music.fUpdate();
    EXPECT_EQ(music.current, first);
    // A count of 1 shows that the five updates did not start the same track again, which the
    // unchanged index alone would not reveal.
    EXPECT_EQ(log.fCountLine("new track " + std::to_string(first)), 1);
    music.fStop();
    EXPECT_FALSE(music.musicOn);
    EXPECT_FALSE(music.tracks[first]->playing);
    // The track is no longer playing, which would normally bring the next one; after fStop the
    // update must leave it alone.
    music.fUpdate();
    EXPECT_EQ(music.current, first);
}

TEST_F(MusicManagerTest, MissingTracksAreLeftOutOfTheShuffle) {
    std::srand(3);
    MAHJONG_MUSIC_MANAGER music(fTracks({true, false, true, true}));
    std::vector<int> order{music.current};
    // Three tracks are present, so 1 + 29 = 30 picks make ten cycles of three.
    for (int i = 0; i < 29; ++i) order.push_back(fEndCurrent(music));
    for (size_t cycle = 0; cycle < order.size(); cycle += 3) {
        std::vector<int> seen(4, 0);
        for (size_t i = cycle; i < cycle + 3 && i < order.size(); ++i) ++seen[order[i]];
        EXPECT_EQ(seen[1], 0);
        if (cycle + 3 <= order.size()) { EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 1})); }
    }
}

TEST_F(MusicManagerTest, OneTrackRepeatsAndNoTrackStaysSilent) {
    MAHJONG_MUSIC_MANAGER single(fTracks({true, false, false, false}));
    EXPECT_EQ(single.current, 0);
    // With a single track the rule against repeating gives way, as there is nothing else to pick.
    EXPECT_EQ(fEndCurrent(single), 0);
    EXPECT_TRUE(single.tracks[0]->playing);

    // A second capture starts here so that the "new track" line of the single-track manager is not
    // in the text searched below.
    KOR::KC_LOG_CAPTURE quiet;
    MAHJONG_MUSIC_MANAGER none(fTracks({false, false, false, false}));
    EXPECT_FALSE(none.musicOn);
    none.fUpdate();
    none.fNextTrack();
    none.fStop();
    none.fSetVolume(0.5f);
    EXPECT_EQ(quiet.text.find("new track"), std::string::npos);
}

}  // namespace

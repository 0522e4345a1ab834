// The memory-stream callbacks behave like fread, fseek and ftell over the file image; a whole Ogg
// file is told from a cut one.
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/memory_stream.h"
#include "tests/audio/bytes_stream.h"
#include "tests/audio/ogg_maker.h"

using namespace KOR;

namespace {

struct MemoryStreamTest : ::testing::Test {
    unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    KC_MEMORY_STREAM stream{bytes, 10, 0};
};

TEST_F(MemoryStreamTest, ReadClipsToTheBytesLeftAndAdvances) {
    unsigned char out[16] = {};
    EXPECT_EQ(fMemoryRead(out, 2, 3, &stream), 6u);  // size x count bytes
    EXPECT_EQ(out[5], 5);
    EXPECT_EQ(fMemoryTell(&stream), 6);
    EXPECT_EQ(fMemoryRead(out, 1, 16, &stream), 4u);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[3], 9);
    EXPECT_EQ(fMemoryTell(&stream), 10);
    out[0] = 0xAA;
    EXPECT_EQ(fMemoryRead(out, 1, 4, &stream), 0u);  // at the end: nothing copied
    EXPECT_EQ(out[0], 0xAA);
}

TEST_F(MemoryStreamTest, SeekFollowsTheThreeOrigins) {
    EXPECT_EQ(fMemorySeek(&stream, 3, SEEK_SET), 0);
    EXPECT_EQ(fMemoryTell(&stream), 3);
    EXPECT_EQ(fMemorySeek(&stream, 4, SEEK_CUR), 0);
    EXPECT_EQ(fMemoryTell(&stream), 7);
    EXPECT_EQ(fMemorySeek(&stream, 0, SEEK_END), 0);
    EXPECT_EQ(fMemoryTell(&stream), 10);
    EXPECT_EQ(fMemorySeek(&stream, -4, SEEK_END), 0);
    EXPECT_EQ(fMemoryTell(&stream), 6);
    EXPECT_EQ(fMemorySeek(&stream, 0, 7), -1);  // unknown origin
    EXPECT_EQ(fMemoryTell(&stream), 6);
    // Before the start is refused like fseek does, keeping the position.
    EXPECT_EQ(fMemorySeek(&stream, -7, SEEK_CUR), -1);
    EXPECT_EQ(fMemoryTell(&stream), 6);
    // Past the end is allowed; reads then give nothing.
    EXPECT_EQ(fMemorySeek(&stream, 5, SEEK_END), 0);
    unsigned char out[4];
    EXPECT_EQ(fMemoryRead(out, 1, 4, &stream), 0u);
    EXPECT_EQ(fMemoryClose(&stream), 0);
}

// The file image in memory and the same bytes read from a file in pieces judge alike.
TEST(OggCompleteTest, AcceptsAWholeFileAndRefusesEveryCut) {
    std::vector<unsigned char> ogg = fMakeOggTone(30000, 1, 22050, 440.0f);
    ASSERT_GT(ogg.size(), 200u);
    std::vector<unsigned char> trailing = ogg;
    trailing.push_back(0);
    struct CASE {
        size_t size;
        const std::vector<unsigned char>* bytes;
        bool complete;
    } cases[] = {{ogg.size(), &ogg, true},
                 {0, &ogg, false},
                 {20, &ogg, false},
                 {ogg.size() / 2, &ogg, false},
                 {ogg.size() - 1, &ogg, false},
                 {trailing.size(), &trailing, false}};
    for (const CASE& each : cases) {
        SCOPED_TRACE(each.size);
        EXPECT_EQ(fOggComplete(each.bytes->data(), static_cast<int64_t>(each.size)), each.complete);
        KC_BYTES_STREAM file({each.bytes->begin(), each.bytes->begin() + static_cast<std::ptrdiff_t>(each.size)});
        file.piece = 1000;
        EXPECT_EQ(fOggComplete(file), each.complete);
    }
    // A whole file whose read fails on the way is not complete.
    KC_BYTES_STREAM failing(ogg);
    failing.failAt = static_cast<int64_t>(ogg.size()) - 100;
    EXPECT_FALSE(fOggComplete(failing));
}

}  // namespace

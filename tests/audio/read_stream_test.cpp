// Files and archive entries read in pieces, as music streams from its pack: the pieces add up to
// the whole, a rewind reads it again from the start, and what cannot be opened or read says so.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/platform/files.h"
#include "engine/platform/zip_archive.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

constexpr const char* PASSWORD = "pieces-of-a-track";

// Every byte the stream gives, read in pieces of an odd size; -1 as the last element on a failure.
std::vector<int> fReadAll(KC_READ_STREAM& stream) {
    std::vector<int> bytes;
    unsigned char piece[777];
    for (;;) {
        const int64_t got = stream.fRead(piece, sizeof piece);
        if (got < 0) bytes.push_back(-1);
        if (got <= 0) return bytes;
        bytes.insert(bytes.end(), piece, piece + got);
    }
}

class ReadStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 50000; ++i) content.push_back(static_cast<unsigned char>(i * 131 >> 5));
        expected.assign(content.begin(), content.end());
        archive = temp.path + "/pack";
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        // One stored and encrypted, as the audio pack keeps its tracks; one compressed, in the clear.
        for (const char* name : {"locked.ogg", "plain.ogg"}) {
            zip_int64_t index = zip_file_add(zip, name, zip_source_buffer(zip, content.data(), content.size(), 0), 0);
            ASSERT_GE(index, 0);
            const bool locked = name == std::string("locked.ogg");
            ASSERT_EQ(zip_set_file_compression(zip, index, locked ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0), 0);
            if (locked) ASSERT_EQ(zip_file_set_encryption(zip, index, ZIP_EM_TRAD_PKWARE, PASSWORD), 0);
        }
        ASSERT_EQ(zip_close(zip), 0);
        file = temp.path + "/track.ogg";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
    }

    KC_TEMP_FOLDER temp;
    std::vector<unsigned char> content;
    std::vector<int> expected;
    std::string archive, file;
};

TEST_F(ReadStreamTest, PiecesAddUpToTheWholeAndARewindReadsItAgain) {
    KC_ZIP_READ locked = KC_ZIP_READ::NOT_FOUND, plain = KC_ZIP_READ::NOT_FOUND;
    struct CASE {
        const char* name;
        std::unique_ptr<KC_READ_STREAM> stream;
    } cases[] = {{"encrypted entry", fZipOpenEntryStream(archive, "locked.ogg", PASSWORD, locked)},
                 {"compressed entry", fZipOpenEntryStream(archive, "plain.ogg", "", plain)},
                 {"file", fPlatformOpenStream(file)}};
    EXPECT_EQ(locked, KC_ZIP_READ::OK);
    EXPECT_EQ(plain, KC_ZIP_READ::OK);
    for (CASE& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NE(each.stream, nullptr);
        unsigned char head[100];
        ASSERT_EQ(each.stream->fRead(head, sizeof head), 100);
        ASSERT_TRUE(each.stream->fRewind());
        EXPECT_EQ(fReadAll(*each.stream), expected);
        ASSERT_TRUE(each.stream->fRewind());
        EXPECT_EQ(fReadAll(*each.stream), expected) << "read again after its end";
    }
}

TEST_F(ReadStreamTest, WhatCannotBeOpenedIsRefusedWithItsReason) {
    struct CASE {
        const char* archive;
        const char* name;
        const char* password;
        KC_ZIP_READ result;
    } cases[] = {{"pack", "locked.ogg", "wrong password", KC_ZIP_READ::ENTRY_OPEN_FAILED},
                 {"pack", "locked.ogg", "", KC_ZIP_READ::ENTRY_OPEN_FAILED},
                 {"pack", "missing.ogg", PASSWORD, KC_ZIP_READ::NOT_FOUND},
                 {"track.ogg", "locked.ogg", PASSWORD, KC_ZIP_READ::OPEN_FAILED},
                 {"nowhere", "locked.ogg", PASSWORD, KC_ZIP_READ::OPEN_FAILED}};
    for (const CASE& each : cases) {
        SCOPED_TRACE(std::string(each.archive) + " " + each.name + " " + each.password);
        KC_ZIP_READ result = KC_ZIP_READ::OK;
        std::unique_ptr<KC_READ_STREAM> stream =
            fZipOpenEntryStream(temp.path + "/" + each.archive, each.name, each.password, result);
        // The traditional cipher checks a password against one byte of its random header, so one
        // wrong password in 256 opens the entry; its checksum must then fail the read at the end.
        if (stream && each.result == KC_ZIP_READ::ENTRY_OPEN_FAILED && *each.password) {
            EXPECT_EQ(result, KC_ZIP_READ::OK);
            const std::vector<int> read = fReadAll(*stream);
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(read.back(), -1) << "a wrong password handed over the entry";
            continue;
        }
        EXPECT_EQ(stream, nullptr);
        EXPECT_EQ(result, each.result);
    }
    EXPECT_EQ(fPlatformOpenStream(temp.path + "/nowhere"), nullptr);
    EXPECT_EQ(fPlatformOpenStream(temp.path), nullptr) << "a folder";
}

// A damaged byte inside an entry is found by its checksum at the entry's end: the read fails there
// instead of handing on what it decrypted.
TEST_F(ReadStreamTest, ADamagedEntryFailsItsRead) {
    std::vector<char> bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[1000] = static_cast<char>(bytes[1000] ^ 0x55);  // inside the first entry's data
    std::ofstream(archive, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    KC_ZIP_READ result = KC_ZIP_READ::NOT_FOUND;
    std::unique_ptr<KC_READ_STREAM> stream = fZipOpenEntryStream(archive, "locked.ogg", PASSWORD, result);
    ASSERT_NE(stream, nullptr);
    std::vector<int> read = fReadAll(*stream);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), -1);
}

}  // namespace

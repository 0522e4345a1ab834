// The forge's pack writer on its own, in a program that does nothing to libzip's random source:
// the same entries give the same archive bytes every time, and the archive opens with its
// password through the game's reader, through libzip and through Info-ZIP's unzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/platform/zip_archive.h"
#include "tests/harness/pack_fixture.h"
#include "tools/forge/zip_writer.h"

namespace {

FORGE::BYTES fBytes(const std::string& text) { return FORGE::BYTES(text.begin(), text.end()); }

class ZipWriter : public ::testing::Test {
protected:
    ZipWriter() {
        std::string noise;
        for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919) >> 3);
        entries = {
            {"config.xml", fBytes("<config>" + std::string(3000, 'x') + "</config>\n")},
            {"picture.png", fBytes(noise)},
            {"empty.txt", {}},
            {"\xD0\x96.txt", fBytes("a name outside ASCII, " + std::string(200, 'y'))},
        };
    }

    KOR::KC_TEMP_FOLDER scratch;
    std::map<std::string, FORGE::BYTES> entries;
    const std::string password = "Q'u\"ill <2026>";
};

TEST_F(ZipWriter, TheSameEntriesGiveTheSameBytes) {
    const std::string one = scratch.path + "/one.zip", two = scratch.path + "/two.zip",
                      other = scratch.path + "/other.zip";
    ASSERT_EQ(FORGE::fWriteZip(one, entries, password), 0);
    ASSERT_EQ(FORGE::fWriteZip(two, entries, password), 0);
    const std::string bytes = KOR::fReadBytes(one);
    ASSERT_GT(bytes.size(), 5000u);
    EXPECT_TRUE(bytes == KOR::fReadBytes(two)) << "two writes differ";
    ASSERT_EQ(FORGE::fWriteZip(other, entries, password + "!"), 0);
    EXPECT_FALSE(bytes == KOR::fReadBytes(other)) << "another password encrypts differently";
}

TEST_F(ZipWriter, EveryEntryOpensWithThePasswordOnly) {
    const std::string path = scratch.path + "/pack.zip";
    ASSERT_EQ(FORGE::fWriteZip(path, entries, password), 0);
    for (const auto& [name, expected] : entries) {
        SCOPED_TRACE(name);
        unsigned char* bytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(KOR::fZipReadEntry(path, name, password.c_str(), bytes, size), KOR::KC_ZIP_READ::OK);
        EXPECT_EQ(FORGE::BYTES(bytes, bytes + size), expected);
        std::free(bytes);
        for (const char* wrong : {"", "Q'u\"ill <2025>"})
            EXPECT_NE(KOR::fZipReadEntry(path, name, wrong, bytes, size), KOR::KC_ZIP_READ::OK)
                << "\"" << wrong << "\"";
    }

    // Every entry is encrypted and deflated; text is compressed, the picture only wrapped.
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr) << error;
    ASSERT_EQ(zip_get_num_entries(zip, 0), static_cast<zip_int64_t>(entries.size()));
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st), 0);
        SCOPED_TRACE(st.name);
        EXPECT_EQ(st.encryption_method, ZIP_EM_TRAD_PKWARE);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        // Text shrinks; the picture only gains its stored blocks' headers.
        const bool picture = std::string(st.name) == "picture.png";
        EXPECT_TRUE(picture ? st.comp_size > st.size : st.comp_size < st.size || st.size == 0) << st.comp_size;
    }
    zip_discard(zip);

    // A reader that knows nothing of libzip tests every entry's checksum under the password.
    const std::string unzip = "unzip -tqq -P '" + std::string("Q'\\''u\"ill <2026>") + "' '" + path + "'";
    EXPECT_EQ(std::system((unzip + " > /dev/null 2>&1").c_str()), 0) << unzip;
}

}  // namespace

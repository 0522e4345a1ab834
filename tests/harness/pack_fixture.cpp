/*
 * Builds the files a resource test needs and gives the test a folder and file system of its own.
 * The writers create missing parent folders and work on whole byte strings, so a PNG made in
 * memory can go straight into a plain file or a ZIP entry. The fixture swaps two process-wide
 * things, the working folder and gFileSystem, and puts both back afterwards.
 */
#include "tests/harness/pack_fixture.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/globals.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace KOR {

void fWriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string fReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
}

void fWriteZip(const std::string& path, const KC_ENTRIES& entries, const std::string& password) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << "zip_open " << error;
    for (const auto& [name, bytes] : entries) {
        // Folder entries carry no bytes, so they skip both the data source and the encryption.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_RAW), 0);
            continue;
        }
        // The last argument 0 leaves the bytes owned by entries; libzip reads them only in
        // zip_close, so they must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << zip_strerror(zip);
        if (!password.empty()) {
            ASSERT_EQ(
                zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password.c_str()), 0)
                << zip_strerror(zip);
        }
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

std::string fMakePng(int width, int height, unsigned color) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // stb takes the bytes in R, G, B, A order: 0xFF102030 becomes 10 20 30 FF.
        pixels[i] = (color >> 16) & 0xFF;
        pixels[i + 1] = (color >> 8) & 0xFF;
        pixels[i + 2] = color & 0xFF;
        pixels[i + 3] = color >> 24;
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

void KC_SCRATCH_FOLDER::SetUp() {
    savedFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(temp.path);
    // Must exist before the file system is constructed, because the constructor enters it.
    std::filesystem::create_directory(temp.path + "/Resources");
    savedFileSystem = gFileSystem;
    files = new KC_FILE_SYSTEM();
    gFileSystem = files;
}

void KC_SCRATCH_FOLDER::TearDown() {
    gFileSystem = savedFileSystem;
    delete files;
    // Leaves the scratch folder before temp's destructor removes it.
    std::filesystem::current_path(savedFolder);
}

}  // namespace KOR

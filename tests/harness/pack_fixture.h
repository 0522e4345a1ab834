#pragma once
// Fixtures for the file-system and loader suites: a scratch working folder with its own file
// system (the process's current folder is restored afterwards), and writers for the files a
// Resources folder holds: plain files, password ZIP packs written with libzip, small PNG pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/file_system.h"
#include "tests/harness/temp_folder.h"

namespace KOR {

using KC_ENTRIES = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// Writes bytes to path, creating its folders.
void fWriteBytes(const std::string& path, const std::string& bytes);
std::string fReadBytes(const std::string& path);
// Writes a ZIP archive; with a non-empty password every entry is encrypted with the traditional
// PKWARE scheme. Entries ending in "/" become folder entries.
void fWriteZip(const std::string& path, const KC_ENTRIES& entries, const std::string& password);
// A PNG of width x height filled with one colour 0xAARRGGBB.
std::string fMakePng(int width, int height, unsigned color);

// Runs a test inside a fresh folder with an empty "Resources/": the file system made there (which
// enters it) is the global one while the fixture lives.
class KC_SCRATCH_FOLDER : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Path of a file or folder inside the Resources folder.
    std::string fRes(const std::string& relative) const { return files->fGetResourcesFolder() + relative; }

    KC_TEMP_FOLDER temp;
    std::string savedFolder;
    KC_FILE_SYSTEM* savedFileSystem = nullptr;
    KC_FILE_SYSTEM* files = nullptr;
};

}  // namespace KOR

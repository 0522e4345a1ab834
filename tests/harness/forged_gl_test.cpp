/*
 * Enters the forged resources before the GL set-up and publishes the loader and random generator
 * last; TearDown undoes these steps in reverse order.
 */
#include "tests/harness/forged_gl_test.h"

#include "engine/core/globals.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"
#include "tests/harness/prerequisite.h"

namespace KOR {

void KC_FORGED_GL_TEST::SetUp() {
    const std::string resources = KOR_RESOURCES_DIR;
    if (fPlatformPathKind(resources + "/data/tiles") != 1)
        KC_PREREQUISITE_MISSING() << "no forged resources in " << resources;
    outputFolder = fCurrentFolder();
    ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
    fGetFileSystem();
    KC_GL_TEST::SetUp();
    gLoader = &loader;
    gRandom = &random;
}

void KC_FORGED_GL_TEST::TearDown() {
    gLoader = nullptr;
    gRandom = nullptr;
    KC_GL_TEST::TearDown();
    // The name is still empty if SetUp ended before reading it, and there is then nothing to
    // return to.
    if (!outputFolder.empty()) fSetCurrentFolder(outputFolder);
}

}  // namespace KOR

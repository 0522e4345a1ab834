#pragma once
// GL fixture over the forged Resources folder: the working folder is the one holding Resources/ and
// pack_keys.xml (the file system then enters Resources/), with a fresh resource loader and random
// generator made current. Skips when nothing has been forged. outputFolder is where the test
// started, for the PNGs it writes.
#include <string>

#include "engine/core/random.h"
#include "engine/resources/resource_loader.h"
#include "tests/harness/gl_test.h"

namespace KOR {

class KC_FORGED_GL_TEST : public KC_GL_TEST {
protected:
    void SetUp() override;
    void TearDown() override;

    KC_RESOURCE_LOADER loader;
    KC_RANDOM random{3};
    std::string outputFolder;
};

}  // namespace KOR

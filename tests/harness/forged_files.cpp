/*
 * Swaps the process-wide file system, loader and random generator, and the working folder, for the
 * test's own, and undoes it in the destructor only if the constructor ran to its end.
 */
#include "tests/harness/forged_files.h"

#include "engine/core/globals.h"
#include "engine/platform/files.h"
#include "engine/resources/file_system.h"

namespace KOR {

KC_FORGED_FILES::KC_FORGED_FILES() {
    if (fPlatformPathKind(resources + "/XML/levels") != 1) return;
    savedFolder = fCurrentFolder();
    if (!fSetCurrentFolder(resources + "/..")) return;
    savedFiles = gFileSystem;
    files = new KC_FILE_SYSTEM();
    gFileSystem = files;
    savedLoader = gLoader;
    savedRandom = gRandom;
    gLoader = &loader;
    gRandom = &random;
    ready = true;
}

KC_FORGED_FILES::~KC_FORGED_FILES() {
    if (!ready) return;
    // The globals point back to the earlier objects before the file system is deleted.
    gLoader = savedLoader;
    gRandom = savedRandom;
    gFileSystem = savedFiles;
    delete files;
    fSetCurrentFolder(savedFolder);
}

}  // namespace KOR

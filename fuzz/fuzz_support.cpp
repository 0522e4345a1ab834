#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"

namespace fuzz {

namespace {
KOR::KC_RECORDING_BACKEND* gRecording = nullptr;
}

void fQuietLog() {
    // Never destroyed: statics made before it may still log while the process exits.
    static auto* silent = new KOR::KC_LOG_NULL;
    KOR::fSetLogSink(silent);
}

const std::string& fScratchFolder() {
    // Made once and never destroyed: the removal at exit runs after the statics are gone.
    static const std::string* folder = nullptr;
    if (folder) return *folder;
    // The profile flushes every save to the disk; in a memory-backed folder that costs nothing,
    // elsewhere it would be most of each run.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "amberfall-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: no scratch folder");
        std::abort();
    }
    folder = new std::string(pattern);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
    });
    return *folder;
}

void fWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (!KOR::fPlatformWriteFileAtomic(path, data, size)) {
        std::perror(("fuzz: cannot write " + path).c_str());
        std::abort();
    }
}

void fEmptyFolder(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
}

void fUseRecordingRender() {
    if (KOR::gRender) return;
    gRecording = new KOR::KC_RECORDING_BACKEND;  // owned by the render device, which lives for the run
    auto* render = new KOR::KC_RENDER(gRecording);
    render->fInit(nullptr, 0.1f, 0.0f);
    render->fBeginFrame();
    KOR::gRender = render;
}

void fClearRecording() {
    if (!KOR::gRender) return;
    // Each input is a frame of its own: the device keeps a frame's record until the frame ends.
    KOR::gRender->fEndFrame();
    gRecording->fClearRecord();
    KOR::gRender->fBeginFrame();
}

}  // namespace fuzz

#pragma once
// What every fuzz target shares: a silent log (the readers log every bad input, and writing that to
// the terminal would cost more than the reading), a scratch folder for the readers that take files,
// and the render device on the recording backend for the readers that make textures and sprites.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The password of the pack the pack target registers; the seed tool writes its seed pack with it.
// A fixture of the fuzz build, not one of the game's keys.
constexpr const char* PACK_PASSWORD = "fuzz-seed-pack";
// The file name of that pack inside the scratch folder's Resources/.
constexpr const char* PACK_NAME = "fuzzpack";

// Sends the engine log nowhere for the rest of the run.
void fQuietLog();
// A folder of this process under the system's temporary folder, made on the first call.
const std::string& fScratchFolder();
// Writes the bytes to path whole; aborts when it cannot (the target could not test anything).
void fWriteFile(const std::string& path, const uint8_t* data, size_t size);
// Removes everything inside folder, keeping the folder.
void fEmptyFolder(const std::string& folder);
// A render device on the recording backend, published as KOR::gRender; made on the first call.
void fUseRecordingRender();
// Ends the frame and begins the next, forgetting what was recorded, so a long run does not grow.
void fClearRecording();

}  // namespace fuzz

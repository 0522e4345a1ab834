#pragma once
// OpenAL Soft's wave backend for the audio suites: everything played is recorded into a WAV file in
// a scratch folder. OpenAL reads its configuration once, at the first device call of the process,
// so every suite that opens a device calls fUseWaveOutput first.
#include <cstdint>
#include <string>
#include <vector>

namespace KOR {

// Configures the backend (once per process) and returns the path of the WAV file, which each
// opened device rewrites and completes when it closes.
const std::string& fUseWaveOutput();

// Interleaved 16-bit stereo samples of the WAV file's data chunk.
std::vector<int16_t> fReadWavSamples(const std::string& path);

// The largest absolute sample.
int fPeak(const std::vector<int16_t>& samples);

}  // namespace KOR

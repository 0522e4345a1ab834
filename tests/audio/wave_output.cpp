/*
 * Routes OpenAL Soft playback into a WAV file in a scratch folder and reads such a file back for
 * checks. fUseWaveOutput writes the configuration and sets the environment variables that point to
 * it, so it has to run before the library reads them. fReadWavSamples then turns the finished file
 * into samples, and fPeak reduces those to one loudness figure.
 */
#include "tests/audio/wave_output.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/harness/temp_folder.h"

namespace KOR {

const std::string& fUseWaveOutput() {
    static KC_TEMP_FOLDER* folder = nullptr;
    static std::string wavPath;
    if (!folder) {
        folder = new KC_TEMP_FOLDER;  // kept to the end of the process, like the device settings
        wavPath = folder->path + "/out.wav";
        std::string conf = folder->path + "/alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                            << "[wave]\nfile=" << wavPath << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    return wavPath;
}

// A file that cannot be opened, or that holds no data chunk, gives an empty vector.
std::vector<int16_t> fReadWavSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    size_t at = 12;  // past "RIFF", the size and "WAVE"
    while (at + 8 <= bytes.size()) {
        uint32_t length;
        std::memcpy(&length, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Cut to the bytes really present: a stated length of 100 with 41 bytes left gives 20
            // samples.
            size_t count = std::min<size_t>(length, bytes.size() - at - 8) / 2;
            samples.resize(count);
            std::memcpy(samples.data(), &bytes[at + 8], count * 2);
            break;
        }
        at += 8 + length;
    }
    return samples;
}

int fPeak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace KOR

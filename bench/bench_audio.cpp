// Sound costs the frame thread pays: making a short effect (decoded whole at start-up, so playing
// it decodes nothing) and restarting a streamed track, which refills its four 10024-byte buffers
// from the first frame. A stream's steady cost is one such buffer every ~57 ms of 44.1 kHz stereo.
// Uses the forged audio pack and SDL's dummy audio driver; skipped without forged resources.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/platform/zip_archive.h"

using namespace KOR;

namespace {

// The bytes of one file of the forged audio pack, or nothing.
std::vector<unsigned char> fForgedSound(const char* name) {
    const std::string resources = KOR_RESOURCES_DIR;
    pugi::xml_document keys;
    if (!keys.load_file((resources + "/../pack_keys.xml").c_str())) return {};
    const char* password =
        keys.child("pack_keys").find_child_by_attribute("pack", "name", "data/audio").attribute("password").value();
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (fZipReadEntry(resources + "/data/audio", name, password, bytes, size) != KC_ZIP_READ::OK) return {};
    std::vector<unsigned char> file(bytes, bytes + size);
    std::free(bytes);
    return file;
}

KC_LOG_NULL gQuiet;
KC_MIXER* gBenchMixer = nullptr;

KC_MIXER& fMixer() {
    if (!gBenchMixer) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fSetLogSink(&gQuiet);
        gBenchMixer = new KC_MIXER;
        gBenchMixer->fInit();
    }
    return *gBenchMixer;
}

void BM_ShortSoundCreate(benchmark::State& state) {
    std::vector<unsigned char> file = fForgedSound("tile_collapse.ogg");
    if (file.empty()) {
        state.SkipWithError("no forged tile_collapse.ogg");
        return;
    }
    KC_MIXER& mixer = fMixer();
    for (auto _ : state) {
        KC_SOUND* sound = mixer.fCreateSound(file.data(), static_cast<int>(file.size()), 1, false);
        benchmark::DoNotOptimize(sound);
        mixer.fRemoveSound(sound);
        delete sound;
    }
}
BENCHMARK(BM_ShortSoundCreate)->Unit(benchmark::kMillisecond);

void BM_StreamRestart(benchmark::State& state) {
    std::vector<unsigned char> file = fForgedSound("track01.ogg");
    if (file.empty()) {
        state.SkipWithError("no forged track01.ogg");
        return;
    }
    KC_MIXER& mixer = fMixer();
    KC_SOUND* track = mixer.fCreateSound(file.data(), static_cast<int>(file.size()), 4, true);
    if (!track) {
        state.SkipWithError("track01.ogg does not decode");
        return;
    }
    for (auto _ : state) track->fRestart();
    state.SetItemsProcessed(state.iterations() * 4);  // buffers decoded
    state.SetBytesProcessed(state.iterations() * 4 * KC_SOUND::STREAM_BUFFER_SIZE);
    track->fStop();
}
BENCHMARK(BM_StreamRestart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete gBenchMixer;  // stops SDL's audio thread before the process ends
    fSetLogSink(nullptr);
    return 0;
}

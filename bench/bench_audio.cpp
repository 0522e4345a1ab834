// Sound costs the frame thread pays: making a short effect (decoded whole at start-up, so playing
// it decodes nothing) and restarting a streamed track, which refills its four 10024-byte buffers
// from the first frame. A stream's steady cost is one such buffer every ~57 ms of 44.1 kHz stereo.
// Uses the forged audio pack and SDL's dummy audio driver; skipped without forged resources.
// And the audio thread's side: mixing one device block of what the game plays at its busiest, and
// how long a call from the frame thread waits while another thread mixes without pause.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/mixing_audio_backend.h"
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

// The samples of a sine of amplitude 0.5, interleaved over channels.
std::vector<int16_t> fSine(int frames, int channels, int rate, double frequency) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(16383.0 * std::sin(6.283185307 * frequency * (i / channels) / rate)));
    return pcm;
}

// A mixer on the software backend with no output: the benchmark asks for the blocks. Playing, the
// busiest the game gets: its music track (32 kHz stereo, resampled) under effects (44.1 kHz mono),
// all looping so that none ends while it is measured.
struct MIX_RIG {
    explicit MIX_RIG(int effects) : device(new KC_MIXING_AUDIO_BACKEND), mixer(device) {
        mixer.fInit();
        fLoop(fSine(32000, 2, 32000, 220.0), 2, 32000);
        for (int i = 0; i < effects; ++i) fLoop(fSine(22050, 1, 44100, 440.0 + 110.0 * i), 1, 44100);
    }
    void fLoop(const std::vector<int16_t>& pcm, int channels, int rate) {
        const uint32_t buffer = device->fCreateBuffer();
        device->fBufferData(buffer, channels == 1 ? KC_PCM_FORMAT::MONO16 : KC_PCM_FORMAT::STEREO16, pcm.data(),
                            static_cast<int>(pcm.size() * 2), rate);
        const uint32_t source = device->fCreateSource();
        device->fSetBuffer(source, buffer);
        device->fSetLooping(source, true);
        device->fPlay(source);
        sources.push_back(source);
    }
    KC_MIXING_AUDIO_BACKEND* device;  // owned by the mixer
    KC_MIXER mixer;
    std::vector<uint32_t> sources;
};

// The block the SDL backend asks for.
constexpr int BLOCK_FRAMES = 1024;

void BM_MixBlock(benchmark::State& state) {
    fMixer();  // the log sink
    MIX_RIG rig(static_cast<int>(state.range(0)));
    std::vector<float> out(2 * BLOCK_FRAMES);
    for (auto _ : state) {
        rig.device->fMix(out.data(), BLOCK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BLOCK_FRAMES);  // frames mixed
}
BENCHMARK(BM_MixBlock)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// A gain change from the frame thread while another thread mixes block after block: how long the
// call waits for the mixing thread's lock. max_us is the longest single call.
void BM_GainWhileMixing(benchmark::State& state) {
    fMixer();
    MIX_RIG rig(3);
    std::atomic<bool> stop{false};
    std::thread mixing([&] {
        std::vector<float> out(2 * BLOCK_FRAMES);
        while (!stop) rig.device->fMix(out.data(), BLOCK_FRAMES);
    });
    double longest = 0.0;
    float gain = 0.5f;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.device->fSetGain(rig.sources[1], gain);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
        gain = 1.0f - gain;
    }
    stop = true;
    mixing.join();
    state.counters["max_us"] = longest;
}
BENCHMARK(BM_GainWhileMixing)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete gBenchMixer;  // stops SDL's audio thread before the process ends
    fSetLogSink(nullptr);
    return 0;
}

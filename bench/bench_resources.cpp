// Resource costs the game pays at run time: subscribing to an image that is already loaded (what
// a screen does for pictures already on screen) with the name found in the last of N packs of 100
// files, and giving it back (which searches every record by content),
// reading one member of a password archive (decrypt and inflate), and laying out a line of text
// with a bitmap font (the queue cost on the recording backend). Runs in a scratch folder.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"

using namespace KOR;
namespace fs = std::filesystem;

namespace {

// A scratch folder with a file system, a render device on the recording backend and a loader.
struct WORLD {
    WORLD() {
        fSetLogSink(&quiet);
        saved = fs::current_path();
        folder = fs::temp_directory_path() / ("amberfall-bench-resources-" + std::to_string(getpid()));
        fs::create_directories(folder / "Resources");
        fs::current_path(folder);
        gFileSystem = new KC_FILE_SYSTEM();
        recording = new KC_RECORDING_BACKEND;
        gRender = new KC_RENDER(recording);
        gRender->fInit(nullptr, 0.1f, 0.0f);
        gRender->fBeginFrame();
        gLoader = new KC_RESOURCE_LOADER();
    }
    ~WORLD() {
        delete gLoader;
        delete gRender;
        delete gFileSystem;
        gLoader = nullptr;
        gRender = nullptr;
        gFileSystem = nullptr;
        fs::current_path(saved);
        fs::remove_all(folder);
        fSetLogSink(nullptr);
    }
    static void fWrite(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    KC_LOG_NULL quiet;
    fs::path saved, folder;
    KC_RECORDING_BACKEND* recording = nullptr;
};

// A 2 x 2 white picture as an uncompressed TGA (stb_image reads it like a PNG).
std::string fTinyPicture() {
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 32;
    tga[17] = 0x28;
    return tga + std::string(16, '\xFF');
}

void BM_SubscribeLoadedImage(benchmark::State& state) {
    WORLD world;
    const int packs = static_cast<int>(state.range(0));
    const std::string name = "wanted.png";
    for (int p = 0; p < packs; ++p) {
        const fs::path pack = world.folder / "Resources" / ("pack" + std::to_string(p));
        for (int i = 0; i < 100; ++i)
            WORLD::fWrite(pack / ("p" + std::to_string(p) + "_" + std::to_string(i) + ".png"), "x");
        if (p == packs - 1) WORLD::fWrite(pack / name, fTinyPicture());
        gLoader->fAddPack(("pack" + std::to_string(p)).c_str(), nullptr);
    }
    KC_TEXTURE* held = gLoader->fSubscribeImage(name.c_str());  // loaded once, held for the run
    for (auto _ : state) {
        KC_TEXTURE* texture = gLoader->fSubscribeImage(name.c_str());
        benchmark::DoNotOptimize(texture);
        gLoader->fUnscribeImage(texture);
    }
    state.counters["default"] = held == gRender->defaultTexture;
}
BENCHMARK(BM_SubscribeLoadedImage)->Arg(1)->Arg(8)->Arg(32);

void BM_ReadArchiveMember(benchmark::State& state) {
    WORLD world;
    std::string bytes;
    for (int i = 0; bytes.size() < 64 * 1024; ++i) bytes += "<level id=\"" + std::to_string(i) + "\" chips=\"144\"/>\n";
    const std::string path = (world.folder / "Resources" / "levels").string();
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_int64_t index = zip_file_add(zip, "pk1lv1.xml", zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, "bench-password");
    zip_close(zip);
    KC_RESOURCE res{false, 0, "pk1lv1.xml", "levels", "bench-password", 0, nullptr, 0};
    for (auto _ : state) {
        if (gFileSystem->fReadResource(&res) != 1) {
            state.SkipWithError("read failed");
            break;
        }
        gFileSystem->fFreeBytes(&res);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadArchiveMember);

void BM_FontDrawLine(benchmark::State& state) {
    WORLD world;
    std::string description = "<font><common lineHeight=\"20\"/><chars count=\"95\">";
    for (int code = 32; code < 127; ++code) {
        const int x = (code - 32) % 16 * 16, y = (code - 32) / 16 * 20;
        description += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                       std::to_string(y) + "\" width=\"12\" height=\"18\" yoffset=\"1\"/>";
    }
    description += "</chars></font>";
    pugi::xml_document document;
    document.load_string(description.c_str());
    KC_FONT font;
    font.fInitFromDocument(&document, gRender->fCreateTexture(256, 128), 64);
    font.fSetAlignment(0);
    const std::u16string line = u"Level 12 complete: 48 pairs, 3 stars, 1500";
    for (auto _ : state) {
        font.fDrawTextW(512, 384, line.c_str());
        gRender->fFlush();
        world.recording->draws.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_FontDrawLine);

}  // namespace

BENCHMARK_MAIN();

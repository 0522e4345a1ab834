// A password ZIP pack through the resource loader: registered, then every entry read as the game
// reads it (XML documents, byte buffers for sounds, images decoded into textures).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "fuzz/fuzz_support.h"

namespace {

bool fEndsWith(const std::string& text, const char* end) {
    const std::string tail = end;
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string gPackPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    // The game's data folder is the scratch folder: its Resources/ holds the pack under test, and
    // nothing is written where the game's own data lie.
    std::error_code error;
    std::filesystem::create_directories(fuzz::fScratchFolder() + "/Resources", error);
    gPackPath = KOR::fUseDataFolder(fuzz::fScratchFolder())->fGetResourcesFolder() + fuzz::PACK_NAME;
    fuzz::fUseRecordingRender();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fWriteFile(gPackPath, data, size);
    KOR::KC_RESOURCE_LOADER loader;
    if (loader.fAddPack(fuzz::PACK_NAME, fuzz::PACK_PASSWORD) != 1) return 0;
    std::vector<std::string> names;
    for (const auto& [name, record] : loader.packs.front().records) names.push_back(name);
    for (const std::string& name : names) {
        const std::string qualified = std::string(fuzz::PACK_NAME) + " " + name;
        if (fEndsWith(name, ".png") || fEndsWith(name, ".jpg"))
            loader.fUnscribeImage(loader.fSubscribeImage(qualified.c_str()));
        else if (fEndsWith(name, ".ogg"))
            loader.fLoadByteBuffer(qualified);
        else
            loader.fLoadXml(qualified);
    }
    loader.fReleaseUnused();
    fuzz::fClearRecording();
    return 0;
}

// The layers, as their includes show them: engine/platform is the only part that sees SDL, GL or
// the operating system; the engine sees nothing of the game or the tools; each game layer sees the
// ones below it only (game/README.md). The libraries' links catch a wrong call; this catches a
// wrong include, which would compile wherever the header happens to lie on a system path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/harness/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What a source of the folder (relative to the source root) may include from game/: the layers at
// and below its own. An empty list: nothing of the game.
std::vector<std::string> fGameLayersVisibleFrom(const std::string& file) {
    const std::vector<std::string> order = {"game/board/", "game/play/", "game/editor/", "game/screens/"};
    for (size_t i = 0; i < order.size(); ++i)
        if (file.rfind(order[i], 0) == 0) return {order.begin(), order.begin() + static_cast<long>(i) + 1};
    if (file == "game/main.cpp") return {"game/"};
    // The start-up files before the engine runs: the command line, the launch, and play's names.
    if (file.rfind("game/", 0) == 0) return {"game/board/", "game/play/", "game/command_line.", "game/launch."};
    return {};
}

// Headers of SDL, GL and the operating system, which only engine/platform may include.
const std::regex PLATFORM_HEADER(
    R"re(^\s*#\s*include\s*<(SDL2?/.*|SDL.*\.h|epoxy/.*|GL/.*|GLES\d*/.*|EGL/.*|X11/.*|windows\.h|emscripten.*|)re"
    R"re(unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|pthread\.h|sys/.*)>)re");
const std::regex PROJECT_INCLUDE(R"re(^\s*#\s*include\s*"((engine|game|tools)/[^"]+)")re");

// Every include under root's engine/ and game/ that breaks the layers, as "file: line".
std::vector<std::string> fLayerViolations(const std::string& root) {
    std::vector<std::string> found;
    for (const char* top : {"engine", "game"}) {
        if (!fs::exists(fs::path(root) / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const bool platform = file.rfind("engine/platform/", 0) == 0;
            const std::vector<std::string> visible = fGameLayersVisibleFrom(file);
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!platform && std::regex_search(line, PLATFORM_HEADER)) found.push_back(file + ": " + line);
                if (!std::regex_search(line, match, PROJECT_INCLUDE)) continue;
                const std::string target = match[1];
                if (target.rfind("engine/", 0) == 0) continue;  // the engine is below every layer
                bool allowed = false;
                for (const std::string& layer : visible) allowed = allowed || target.rfind(layer, 0) == 0;
                if (!allowed) found.push_back(file + ": " + line);
            }
        }
    }
    return found;
}

void fWrite(const std::string& root, const std::string& file, const std::string& text) {
    fs::create_directories((fs::path(root) / file).parent_path());
    std::ofstream(fs::path(root) / file) << text;
}

}  // namespace

TEST(Layers, TheSourceTreeKeepsItsLayers) {
    const std::vector<std::string> found = fLayerViolations(KOR_SOURCE_DIR);
    std::string list;
    for (const std::string& violation : found) list += "\n  " + violation;
    EXPECT_TRUE(found.empty()) << "includes that break the layers:" << list;
}

// The check itself, on a small tree: each wrong include is reported, and only those.
TEST(Layers, UpwardAndPlatformIncludesAreFound) {
    KOR::KC_TEMP_FOLDER tree;
    fWrite(tree.path, "engine/platform/window.cpp", "#include <SDL2/SDL.h>\n#include <unistd.h>\n");
    fWrite(tree.path, "engine/core/app.cpp", "#include \"engine/platform/platform.h\"\n#include <SDL2/SDL.h>\n");
    fWrite(tree.path, "engine/render/render.cpp", "#include \"game/board/chip.h\"\n");
    fWrite(tree.path, "game/board/layout.cpp",
           "#include \"game/board/chip.h\"\n#include \"engine/core/log.h\"\n#include \"game/play/consts.h\"\n");
    fWrite(tree.path, "game/play/rules.cpp", "#include \"game/board/layout.h\"\n  #  include <epoxy/gl.h>\n");
    fWrite(tree.path, "game/editor/editor.h", "#include \"game/play/rules.h\"\n#include \"game/screens/box.h\"\n");
    fWrite(tree.path, "game/screens/box.cpp", "#include \"game/editor/editor.h\"\n#include \"tools/forge/art.h\"\n");
    fWrite(tree.path, "game/launch.cpp", "#include \"game/play/studio.h\"\n#include \"game/screens/intro.h\"\n");
    fWrite(tree.path, "game/main.cpp", "#include \"game/screens/bootstrap.h\"\n#include <sys/stat.h>\n");
    const std::vector<std::string> expected = {
        "engine/core/app.cpp: #include <SDL2/SDL.h>",
        "engine/render/render.cpp: #include \"game/board/chip.h\"",
        "game/board/layout.cpp: #include \"game/play/consts.h\"",
        "game/editor/editor.h: #include \"game/screens/box.h\"",
        "game/launch.cpp: #include \"game/screens/intro.h\"",
        "game/main.cpp: #include <sys/stat.h>",
        "game/play/rules.cpp:   #  include <epoxy/gl.h>",
        "game/screens/box.cpp: #include \"tools/forge/art.h\"",
    };
    std::vector<std::string> found = fLayerViolations(tree.path);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

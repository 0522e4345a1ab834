#include "game/screens/level_refusal.h"

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "game/screens/game_manager.h"
#include "game/screens/message_box.h"
#include "game/screens/screen_images.h"

using namespace KOR;

namespace {

constexpr size_t BOX_LINE = 28;  // characters the message box holds on a line

// text broken at blanks into lines of at most BOX_LINE characters (a longer word keeps its line).
std::string fWrapped(const std::string& text) {
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > BOX_LINE) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

}  // namespace

void fShowLevelRefusal(MAHJONG_GAME_MANAGER& manager, const std::string& name, const std::string& refusal) {
    const size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string text =
        fToUtf8(manager.fText("level_file_bad")) + "\n" + fWrapped(file) + "\n" + fWrapped(refusal);
    fLog("Level file " + name + " cannot be played: " + refusal);
    manager.messageBox->fShowNotice(fToUtf16(text), fWindowWidth() / 2.0f, fWindowHeight() / 2.0f);
}

// In the browser the notice is the page's own line over the game (dist/web/index.html): shown at
// once, and it stays, since the program ends behind it.
#include <emscripten.h>

#include "engine/platform/message_box.h"

namespace KOR {

bool fShowErrorBox(const std::string&, const std::string& text) {
    return EM_ASM_INT({
        if (!Module['onErrorBox']) return 0;
        Module['onErrorBox'](UTF8ToString($0));
        return 1;
    }, text.c_str()) != 0;
}

}  // namespace KOR

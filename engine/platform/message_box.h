#pragma once
// A blocking error notice for failures that stop the program before its window exists (SDL's
// simple message box). Without a desktop to show it on (no display, or a video driver that has no
// screen, as in tests) no box appears and the call returns at once.
#include <string>

namespace KOR {

// Shows the notice and waits until the user closes it, or until the program is asked to stop
// (SIGTERM, SIGINT), which ends the box. The box never outlives the program, even one killed.
// False when no box could be shown.
bool fShowErrorBox(const std::string& title, const std::string& text);

}  // namespace KOR

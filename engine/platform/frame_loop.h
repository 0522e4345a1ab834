#pragma once
// Who runs the frame loop. On a desktop the program does: passes one after another with a wait
// between two, until the loop is left, then the call returns. In the browser the page does: one
// pass per animation frame and no wait (the next frame is the wait), the call never returns (what
// follows it in the program does not run), and when the loop is left the sound stops and the page
// is told that the game has ended.
namespace KOR {

// Runs pass(argument) until it returns false, where the program runs the loop with wait(argument)
// after each pass that did not end it.
void fPlatformRunFrames(bool (*pass)(void*), void (*wait)(void*), void* argument);

}  // namespace KOR

// The program entry: everything happens in the main callback the game registered while static
// objects were constructed.
#include "engine/audio/mixer.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"

int main(int argc, char** argv) {
    KOR::fSetProgramArguments(argc, argv);
    const int status = KOR::fProgramEntry();
    // The engine's instances live until the process ends, but the sound device is handed back:
    // SDL's audio thread must stop before the mixer it reads goes with the process.
    delete KOR::gMixer;
    return status;
}

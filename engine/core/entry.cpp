// The program entry: everything happens in the main callback the game registered while static
// objects were constructed.
#include "engine/core/callback.h"

int main(int argc, char** argv) {
    KOR::fSetProgramArguments(argc, argv);
    return KOR::fProgramEntry();
}

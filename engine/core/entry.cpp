// The program entry: everything happens in the main callback the game registered while static
// objects were constructed.
#include "engine/core/callback.h"

int main() { return KOR::fProgramEntry(); }

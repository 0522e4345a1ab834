#pragma once
// What the process's allocator keeps for itself.

namespace KOR {

// Hands the free pages the heap still holds back to the system. Decoding pictures and sounds
// leaves large freed blocks between live ones, which the allocator would otherwise keep resident
// for the rest of the run.
void fReturnFreeMemory();

}  // namespace KOR

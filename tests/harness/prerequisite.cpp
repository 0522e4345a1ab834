/*
 * Only the exact value "true" counts: unset, "1" or "TRUE" means a run by hand.
 */
#include "tests/harness/prerequisite.h"

#include <cstdlib>
#include <cstring>

namespace KOR {

bool fUnderCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace KOR

#include "engine/scene/draw_probe.h"

namespace KOR {

KC_DRAW_PROBE* gDrawProbe = nullptr;

}  // namespace KOR

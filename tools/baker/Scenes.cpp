#include "Draw.h"
#include "Painters.h"

namespace baker {

void registerScenePainters(PainterRegistry&) {}

} // namespace baker

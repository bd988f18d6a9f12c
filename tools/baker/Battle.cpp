#include "Draw.h"
#include "Painters.h"

namespace baker {

void registerBattlePainters(PainterRegistry&) {}

} // namespace baker

#include "Draw.h"
#include "Painters.h"

namespace baker {

void registerPanelPainters(PainterRegistry&) {}

} // namespace baker

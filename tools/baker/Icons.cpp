#include "Draw.h"
#include "Painters.h"

namespace baker {

void registerIconPainters(PainterRegistry&) {}

} // namespace baker

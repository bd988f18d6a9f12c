#include "Draw.h"
#include "Painters.h"

namespace baker {

void registerButtonPainters(PainterRegistry&) {}

} // namespace baker

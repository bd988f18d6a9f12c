/*
 * Keeps a single process-wide table in which painters are stored and looked up by name.
 */
#include "Painters.h"

namespace baker {

PainterRegistry& PainterRegistry::shared() {
    static PainterRegistry instance;
    return instance;
}

const Painter* PainterRegistry::find(const std::string& name) const {
    auto it = m_painters.find(name);
    return it == m_painters.end() ? nullptr : &it->second;
}

} // namespace baker

#pragma once

#include "Manifest.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace baker {

/// Draws one picture of w x h pixels onto a cleared canvas.
using Painter = std::function<void(cairo_t* cr, int w, int h, const Args& args)>;

class PainterRegistry final {
public:
    static PainterRegistry& shared();
    void add(const std::string& name, Painter painter) { m_painters[name] = std::move(painter); }
    const Painter* find(const std::string& name) const;

private:
    PainterRegistry() = default;
    std::map<std::string, Painter> m_painters;
};

// Each family of pictures registers its painters; main() calls them once.
void registerBlockPainters(PainterRegistry& registry);
void registerBattlePainters(PainterRegistry& registry);
void registerIconPainters(PainterRegistry& registry);
void registerButtonPainters(PainterRegistry& registry);
void registerPanelPainters(PainterRegistry& registry);
void registerScenePainters(PainterRegistry& registry);

} // namespace baker

// Particle descriptions: read, then an emitter made of them runs a second.
#include "FuzzSupport.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleInfo.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::NullRenderer renderer;
    static const bool ready = [] {
        fuzzsupport::quietLog();
        fuzzsupport::AssetRoot::shared();
        eng::TextureCache::shared().setRenderer(&renderer);
        return true;
    }();
    (void)ready;
    const auto info = eng::ParticleInfo::parse(std::string(fuzzsupport::bytesOf(data, size)),
                                               "res-default/particleEffect/p.plist");
    if (!info) return 0;
    if (eng::ParticleSystem* p = eng::ParticleSystem::createWithInfo(*info)) {
        // Holds a reference of our own through the updates, given back by release() below.
        p->retain();
        // Sixty steps of 1/60 add up to the one second, in steps the size of a game frame.
        for (int i = 0; i < 60; ++i) p->update(1.0f / 60);
        p->release();
    }
    // No director loop runs here to drain the pool, so it is emptied by hand; otherwise objects
    // would pile up from run to run.
    eng::AutoreleasePool::shared().clear();
    eng::TextureCache::shared().removeAllTextures();
    return 0;
}

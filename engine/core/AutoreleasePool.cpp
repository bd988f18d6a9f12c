#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::shared() {
    // Never destroyed: objects may be autoreleased by static destructors at exit.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace eng

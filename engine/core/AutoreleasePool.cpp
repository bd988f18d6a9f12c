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
    // A drain started by a destructor below finds m_spare taken and uses a new buffer.
    std::vector<Ref*> draining = std::move(m_spare);
    draining.clear();
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
    draining.clear();
    if (draining.capacity() > m_spare.capacity()) m_spare = std::move(draining);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace eng

#pragma once

#include "engine/core/SmallObjectPool.h"

#include <cstddef>

namespace eng {

/// Intrusive reference counting. An object starts with one reference, owned by
/// whoever constructed it; `autorelease` hands that reference to the autorelease
/// pool, which gives it back at the end of the frame. The last `release` deletes.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    /// Schedules one `release` for the end of the current frame; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

    /// Every object of the engine and the game is made and dropped through the
    /// small-object pool; the size is the most derived class's (the destructor is virtual).
    static void* operator new(std::size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::deallocate(p, size); }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned m_refCount = 1;
};

/// The factory shape used by every engine and game class:
/// construct, `init`, hand to the autorelease pool; a failed init deletes and answers null.
/// `T` needs a public default constructor.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();  // the only reference: this deletes it
    return nullptr;
}

} // namespace eng

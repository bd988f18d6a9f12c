/*
 * Ties one counted reference to the lifetime of a smart pointer. Copies add a reference and moves
 * transfer one, while assignments build a temporary and swap, leaving the old object to the
 * temporary's destructor.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

/// A strong reference to a `Ref`-counted object: retains on take, releases on drop.
template <class T>
class RefPtr final {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds its own reference: an object fresh from `new` goes from 1 to 2, so the creator still
    // has to release or autorelease its own.
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_object) {}
    RefPtr(RefPtr&& o) noexcept : m_object(std::exchange(o.m_object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr copy(o);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr moved(std::move(o));
        swap(moved);
        return *this;
    }
    // The new object is retained before the old one is released, so reassigning the same pointer
    // goes 1, 2, 1 and never reaches zero.
    RefPtr& operator=(T* object) {
        RefPtr copy(object);
        swap(copy);
        return *this;
    }

    void reset() {
        // Cleared before the release so a destructor that looks back here sees null.
        if (T* old = std::exchange(m_object, nullptr)) old->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(m_object, o.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& o) const { return m_object == o.m_object; }
    bool operator==(const T* o) const { return m_object == o; }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    T* m_object = nullptr;
};

} // namespace eng

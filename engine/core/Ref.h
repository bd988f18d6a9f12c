#pragma once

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

#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

/// Objects waiting for their deferred release. The director drains it at the end
/// of every frame; tests drain it by hand.
class AutoreleasePool final {
public:
    static AutoreleasePool& shared();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    /// Releases every object added before the call. Objects autoreleased by the
    /// destructors that run here wait for the next drain.
    void clear();
    std::size_t size() const { return m_objects.size(); }
    bool contains(const Ref* object) const;

private:
    AutoreleasePool() = default;

    std::vector<Ref*> m_objects;
    /// The buffer of the last drain, kept so that a frame's autoreleases
    /// reuse its room instead of growing a new one.
    std::vector<Ref*> m_spare;
};

} // namespace eng

#pragma once

#include <cstddef>

namespace eng {

/// Storage for the engine's short-lived objects (nodes, actions): a free list
/// per size class, filled from large blocks that live as long as the process.
/// Effects create and drop hundreds of these a second, and the general heap
/// spends more on them than the objects' own work. Main thread only, as every
/// `Ref` is. Sanitizer builds pass straight to the heap, so that a use after
/// free is still caught.
class SmallObjectPool final {
public:
    /// Sizes above this go to the heap.
    static constexpr std::size_t kLargest = 1024;

    static void* allocate(std::size_t size);
    /// `size` is the one given to `allocate` for `p`.
    static void deallocate(void* p, std::size_t size) noexcept;
};

} // namespace eng

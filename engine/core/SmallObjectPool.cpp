#include "engine/core/SmallObjectPool.h"

#include <cstdint>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_PASSTHROUGH 1
#endif
#endif

namespace eng {

#ifndef ENG_POOL_PASSTHROUGH
namespace {

constexpr std::size_t kGrain = 16; // keeps every object aligned as operator new would
constexpr std::size_t kClasses = SmallObjectPool::kLargest / kGrain;
[[maybe_unused]] constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct Pools {
    FreeSlot* free[kClasses] = {};
    std::vector<void*> blocks; ///< Never given back: the slots are reused instead.
    char* cursor = nullptr;
    std::size_t left = 0;

    ~Pools() {
        for (void* b : blocks) ::operator delete(b);
    }
};

// Built on first use and left alive: objects freed by static destructors that
// run after this one still find it.
// Unused when the sanitizers make the pool pass every request through.
[[maybe_unused]] Pools& pools() {
    static Pools* p = new Pools();
    return *p;
}

[[maybe_unused]] std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

} // namespace
#endif

void* SmallObjectPool::allocate(std::size_t size) {
#ifdef ENG_POOL_PASSTHROUGH
    return ::operator new(size);
#else
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    Pools& p = pools();
    const std::size_t c = classOf(size);
    if (FreeSlot* slot = p.free[c]) {
        p.free[c] = slot->next;
        return slot;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    if (p.left < bytes) {
        p.cursor = static_cast<char*>(::operator new(kBlockBytes));
        p.blocks.push_back(p.cursor);
        p.left = kBlockBytes;
    }
    void* out = p.cursor;
    p.cursor += bytes;
    p.left -= bytes;
    return out;
#endif
}

void SmallObjectPool::deallocate(void* ptr, std::size_t size) noexcept {
#ifdef ENG_POOL_PASSTHROUGH
    ::operator delete(ptr);
    (void)size;
#else
    if (!ptr) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    Pools& p = pools();
    const std::size_t c = classOf(size);
    auto* slot = static_cast<FreeSlot*>(ptr);
    slot->next = p.free[c];
    p.free[c] = slot;
#endif
}

} // namespace eng

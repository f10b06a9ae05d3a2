// Replaces the global operator new and delete of this test binary with ones that count the bytes
// they hand out, so that a test can read the peak a piece of code reached.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/memory/allocation_counter_test_support.hpp"

namespace {

// Both have constant initialization, so they are ready for allocations made by other static
// initializers before main.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

// Counts the block's usable size, which can exceed the request; release subtracts the same
// measure, so the balance returns to where it was. A failed allocation passes through uncounted.
void* counted(void* p) {
    if (p == nullptr) return nullptr;
    const std::size_t now = live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = peak.load();
    // Raises the peak without a lock. A failed exchange reloads seen: with now at 300, another
    // thread's 250 means one more try, while its 400 ends the loop.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

// Returns null on failure and leaves the reaction to the caller. A size of zero becomes one byte,
// because operator new must return a non-null pointer even then. Only alignments beyond what
// malloc guarantees take posix_memalign.
void* allocate(std::size_t size, std::size_t alignment) {
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) {
        p = nullptr;
    }
    return counted(p);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    // The size has to be read before free, after which the block may no longer be queried.
    live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

namespace allocation_counter {

std::size_t liveBytes() { return live.load(); }

// The returned value is the baseline: with 10 MB held now and a later peak of 14 MB, the code in
// between raised memory by 4 MB.
std::size_t resetPeak() {
    const std::size_t now = live.load();
    peak.store(now);
    return now;
}

std::size_t peakBytes() { return peak.load(); }

}  // namespace allocation_counter

constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return allocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
// The nothrow forms must hand back null, since an exception leaving a noexcept function would end
// the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, kPlain); }

// Every delete form ends in release. Size and alignment arguments can be ignored, because the
// allocator knows the block's size and free accepts memory from both malloc and posix_memalign.
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

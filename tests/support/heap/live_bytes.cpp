#include "support/heap/live_bytes.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#ifdef __SANITIZE_ADDRESS__

// The sanitizer has the allocator of its own, and counts to the byte.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::int64_t support::liveHeapBytes()
{
    return std::int64_t(__sanitizer_get_current_allocated_bytes());
}

#else

// The C library lets a program replace its allocator. This one hands every call on to the library's own and
// keeps the sum of the usable sizes of the blocks in use, which depend only on the sizes asked for.

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::int64_t> liveBytes{0};

void* taken(void* block)
{
    if (block)
        liveBytes.fetch_add(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void given(void* block)
{
    if (block)
        liveBytes.fetch_sub(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
}

} // namespace

std::int64_t support::liveHeapBytes()
{
    return liveBytes.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size)
{
    return taken(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size)
{
    return taken(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size)
{
    const auto before = block ? std::int64_t(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the old block; a realloc to 0 frees it and gives nothing back.
    if (moved || size == 0) {
        liveBytes.fetch_sub(before, std::memory_order_relaxed);
        taken(moved);
    }
    return moved;
}

// The library's own reallocarray calls its realloc directly, past this one.
void* reallocarray(void* block, std::size_t count, std::size_t size)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, bytes);
}

void free(void* block)
{
    given(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    return taken(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return taken(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = taken(block);
    return 0;
}

void* valloc(std::size_t size)
{
    return taken(__libc_valloc(size));
}

void* pvalloc(std::size_t size)
{
    return taken(__libc_pvalloc(size));
}

} // extern "C"

#endif

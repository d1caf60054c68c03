#include "HeapCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The benchmarks run on one thread; the counter is the measuring instrument itself.
std::size_t liveBytes = 0;

// A block's share of the heap: what malloc reserved for it and its size header.
std::size_t blockBytes(void* block) {
    return malloc_usable_size(block) + sizeof(std::size_t);
}

void* allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    liveBytes += blockBytes(block);
    return block;
}

void release(void* block) noexcept {
    if (block != nullptr) {
        liveBytes -= blockBytes(block);
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}

namespace ombrel::bench {

std::size_t liveHeapBytes() {
    return liveBytes;
}

}  // namespace ombrel::bench

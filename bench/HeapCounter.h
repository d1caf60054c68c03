#pragma once
// Counts the memory that operator new hands out, as the C library's heap spends it (the block
// and its header), so that a benchmark can say how many bytes a structure keeps.

#include <cstddef>

namespace ombrel::bench {

// Bytes held by blocks from operator new that are not yet deleted.
std::size_t liveHeapBytes();

}  // namespace ombrel::bench

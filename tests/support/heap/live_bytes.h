#pragma once

#include <cstdint>

namespace support {

/// The bytes the program holds on the heap at this moment, counted block by block: unlike the C library's
/// own statistics, it leaves out the padding and the freed blocks that the library keeps at hand, which drift
/// with the timing of the threads.
std::int64_t liveHeapBytes();

} // namespace support

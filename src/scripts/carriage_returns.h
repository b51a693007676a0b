#pragma once

#include <cstddef>

namespace zelva::scripts {

// The ways of dropping CR bytes, with the same results: a byte compress 64
// bytes at a time (AVX-512 VBMI2), a byte shuffle 16 bytes at a time (SSSE3),
// the first the processor has taken, and packing 8 bytes at a time in a
// 64-bit register otherwise.
enum class CarriageReturnDropper { kCompress, kShuffle, kWord };
bool CanDropCarriageReturnsWith(CarriageReturnDropper dropper);

// Removes every CR byte (13) of bytes in place and returns the new size.
std::size_t DropCarriageReturns(unsigned char* bytes, std::size_t size);
// The same with the given dropper; call only when CanDropCarriageReturnsWith it.
std::size_t DropCarriageReturnsWith(CarriageReturnDropper dropper, unsigned char* bytes,
                                    std::size_t size);

}  // namespace zelva::scripts

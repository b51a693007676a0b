#pragma once

#include <cstddef>

#include "scripts/script_byte_mapping.h"

namespace zelva::scripts {

// The vector mappers. Each may be called only when its CanMapWith... says
// so; on processors other than x86-64 none can, and each then maps plainly.
bool CanMapWithSse2();
MappedBlock MapScriptBytesSse2(const unsigned char* input, std::size_t size, unsigned char* output);

bool CanMapWithAvx2();
MappedBlock MapScriptBytesAvx2(const unsigned char* input, std::size_t size, unsigned char* output);

// AVX-512 with the VBMI2 byte compress.
bool CanMapWithAvx512();
MappedBlock MapScriptBytesAvx512(const unsigned char* input, std::size_t size,
                                 unsigned char* output);

}  // namespace zelva::scripts

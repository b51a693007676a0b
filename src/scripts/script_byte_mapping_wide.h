#pragma once

#include <cstddef>

#include "scripts/script_byte_mapping.h"

namespace zelva::detail {

// The AVX-512 mapper (VBMI2 compress): call only when CanMapWithAvx512().
bool CanMapWithAvx512();
MappedBlock MapScriptBytesAvx512(const unsigned char* input, std::size_t size,
                                 unsigned char* output);

}  // namespace zelva::detail

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scripts/script_byte_mapping.h"

namespace zelva::scripts {

// The ways of mapping script bytes, slowest first. Every one gives exactly
// the bytes of MapScriptBytesPlain; they differ only in the instructions they
// need.
enum class ScriptMapper { kPortable, kSse2, kAvx2, kAvx512 };

inline constexpr std::array<ScriptMapper, 4> kAllScriptMappers = {
    ScriptMapper::kPortable, ScriptMapper::kSse2, ScriptMapper::kAvx2, ScriptMapper::kAvx512};

// Names a mapper the way ZELVA_SCRIPT_MAPPER does: portable, sse2, avx2, avx512.
std::string_view ScriptMapperName(ScriptMapper mapper);
std::optional<ScriptMapper> ScriptMapperNamed(std::string_view name);

// Whether this build on this processor can run the mapper.
bool CanRunScriptMapper(ScriptMapper mapper);

// Maps with the given mapper; call only when CanRunScriptMapper(mapper).
MappedBlock MapScriptBytesWith(ScriptMapper mapper, const unsigned char* input, std::size_t size,
                               unsigned char* output);

struct ScriptMapperChoice {
  ScriptMapper mapper = ScriptMapper::kPortable;
  std::string problem;  // why the requested mapper was not taken; empty when it was
};

// The mapper named by requested (the value of ZELVA_SCRIPT_MAPPER, or null
// when it is not set) when this processor can run it, otherwise the fastest
// one it can run, with the reason.
ScriptMapperChoice ChooseScriptMapper(const char* requested);

// The mapper MapScriptBytes uses, chosen once per process from the
// environment; a request that cannot be met is reported once on stderr.
ScriptMapper ActiveScriptMapper();

}  // namespace zelva::scripts

/*
 * Picks which byte mapper the process runs and routes calls to it. A requested name is looked up,
 * then checked against the processor, and failing either step yields the fastest runnable mapper
 * plus a message. The environment is read only at the first call of ActiveScriptMapper, so
 * changing it later has no effect.
 */
#include "scripts/script_byte_mapping_choice.h"

#include <cstdio>
#include <cstdlib>

#include "scripts/script_byte_mapping_wide.h"

namespace zelva::scripts {
namespace {

constexpr const char* kMapperVariable = "ZELVA_SCRIPT_MAPPER";

// Walks the list backwards, so kAllScriptMappers must stay ordered slowest first: where AVX-512 is
// refused and AVX2 accepted, the second step returns kAvx2.
ScriptMapper FastestScriptMapper() {
  for (auto mapper = kAllScriptMappers.rbegin(); mapper != kAllScriptMappers.rend(); ++mapper) {
    if (CanRunScriptMapper(*mapper)) return *mapper;
  }
  return ScriptMapper::kPortable;
}

}  // namespace

std::string_view ScriptMapperName(ScriptMapper mapper) {
  switch (mapper) {
    case ScriptMapper::kSse2:
      return "sse2";
    case ScriptMapper::kAvx2:
      return "avx2";
    case ScriptMapper::kAvx512:
      return "avx512";
    case ScriptMapper::kPortable:
      break;
  }
  return "portable";
}

// Matches exactly, so "AVX2" in capitals finds nothing.
std::optional<ScriptMapper> ScriptMapperNamed(std::string_view name) {
  for (ScriptMapper mapper : kAllScriptMappers) {
    if (ScriptMapperName(mapper) == name) return mapper;
  }
  return std::nullopt;
}

bool CanRunScriptMapper(ScriptMapper mapper) {
  switch (mapper) {
    case ScriptMapper::kSse2:
      return CanMapWithSse2();
    case ScriptMapper::kAvx2:
      return CanMapWithAvx2();
    case ScriptMapper::kAvx512:
      return CanMapWithAvx512();
    case ScriptMapper::kPortable:
      break;
  }
  return true;
}

MappedBlock MapScriptBytesWith(ScriptMapper mapper, const unsigned char* input, std::size_t size,
                               unsigned char* output) {
  // Nothing here checks the processor: a mapper it cannot run would execute instructions it does
  // not have.
  switch (mapper) {
    case ScriptMapper::kSse2:
      return MapScriptBytesSse2(input, size, output);
    case ScriptMapper::kAvx2:
      return MapScriptBytesAvx2(input, size, output);
    case ScriptMapper::kAvx512:
      return MapScriptBytesAvx512(input, size, output);
    case ScriptMapper::kPortable:
      break;
  }
  return MapScriptBytesPlain(input, size, output);
}

ScriptMapperChoice ChooseScriptMapper(const char* requested) {
  const ScriptMapper fastest = FastestScriptMapper();
  // An empty value counts as not set, so it brings no message.
  if (requested == nullptr || *requested == '\0') return {fastest, ""};
  const std::string request = std::string(kMapperVariable) + "=" + requested;
  const std::string fallback = "; using " + std::string(ScriptMapperName(fastest));
  const std::optional<ScriptMapper> named = ScriptMapperNamed(requested);
  if (!named) {
    return {fastest, request + ": unknown mapper (portable, sse2, avx2 or avx512)" + fallback};
  }
  if (!CanRunScriptMapper(*named)) {
    return {fastest, request + ": this processor cannot run it" + fallback};
  }
  return {*named, ""};
}

ScriptMapper ActiveScriptMapper() {
  // A static local is initialised once even when threads arrive together, so the message cannot
  // appear twice.
  static const ScriptMapper active = [] {
    const ScriptMapperChoice choice = ChooseScriptMapper(std::getenv(kMapperVariable));
    if (!choice.problem.empty()) std::fprintf(stderr, "zelva: %s\n", choice.problem.c_str());
    return choice.mapper;
  }();
  return active;
}

}  // namespace zelva::scripts

#pragma once

// Included ahead of every file of the WebAssembly build: the C++ library of
// Debian's emscripten 3.1.6 predates std::bit_cast, which its compiler
// already has as a builtin.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

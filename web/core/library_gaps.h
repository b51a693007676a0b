// What the C++ library of the WebAssembly toolchain (emscripten 3.1.6's
// libc++) lacks of the C++20 library the core uses, filled in for that
// build alone; included before every source of it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <typename T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t count) {
  return unique_ptr<T>(new remove_extent_t<T>[count]);
}
}  // namespace std
#endif

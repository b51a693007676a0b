# The language and warning flags of the project's own code, for each build of
# it: the native one (CMakeLists.txt) and the web core's WebAssembly one
# (web/core/wasm), which compiles the core for the page and for its checks.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Warnings for the project's own targets only; errors when
# ZELVA_WARNINGS_AS_ERRORS is on.
add_library(zelva_warnings INTERFACE)
target_compile_options(zelva_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                -Wsign-conversion -Wold-style-cast)
if(ZELVA_WARNINGS_AS_ERRORS)
  target_compile_options(zelva_warnings INTERFACE -Werror)
endif()

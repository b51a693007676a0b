# Debian's build flags for the package (ZELVA_DEBIAN_BUILD_FLAGS): what
# dpkg-buildflags gives with every hardening feature on (stack protector,
# fortified functions, PIE, full RELRO with immediate binding) and the file
# prefix map that keeps the source folder out of the binaries. Read before
# project(), so that they start the compiler's and linker's flags; the build
# type's own flags (-O3 for Release) still come after them. The web page's
# emscripten build is a project of its own and keeps the release flags.
option(ZELVA_DEBIAN_BUILD_FLAGS "Build with Debian's hardening flags from dpkg-buildflags" OFF)
if(NOT ZELVA_DEBIAN_BUILD_FLAGS)
  return()
endif()
find_program(ZELVA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(zelva_debian_flags variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZELVA_DPKG_BUILDFLAGS} --get ${variable}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(debian_${variable} "${flags}" PARENT_SCOPE)
endfunction()
foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
  zelva_debian_flags(${variable})
endforeach()
set(CMAKE_CXX_FLAGS_INIT "${debian_CPPFLAGS} ${debian_CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${debian_LDFLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${debian_LDFLAGS}")

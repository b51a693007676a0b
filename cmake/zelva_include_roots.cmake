# Include roots. Headers are included by their folder ("canvas/trace_line.h"),
# and every library exports the root of its own folder alone, so a target
# finds a header only when it links the library that owns it: the window
# cannot include the renderer's headers without linking the renderer.
#
# The root is a folder of the build tree that holds one link, named as the
# source folder, to that folder; the headers stay where they are.

# Exports the headers of `folder` (by default the current source folder) as
# the public include root of `target`.
function(zelva_export_headers target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    cmake_path(ABSOLUTE_PATH ARGV1 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE folder)
  endif()
  cmake_path(GET folder FILENAME name)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

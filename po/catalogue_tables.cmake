# zelva_catalogue_tables(OUT): the C++ tables of every message catalogue in
# po/, generated at build time for the core's wording layer (see
# catalogue_table.cmake); OUT names the generated source.
function(zelva_catalogue_tables out)
  set(catalogues ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cs.po)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/catalogue_tables.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${generated} "-DCATALOGUES=${catalogues}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/catalogue_table.cmake
    DEPENDS ${catalogues} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/catalogue_table.cmake
    COMMENT "Generating the message tables of the wording layer"
    VERBATIM)
  set(${out} ${generated} PARENT_SCOPE)
endfunction()

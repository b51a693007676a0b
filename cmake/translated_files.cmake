# Desktop entries and AppStream metainfo with the translations of po/*.po
# merged in by msgfmt at build time (--desktop, --xml), so that the names and
# descriptions a desktop shows come from the catalogues the program's
# messages come from.
include_guard(GLOBAL)
find_program(ZELVA_MSGFMT msgfmt REQUIRED)

# Writes OUTPUT from TEMPLATE (a desktop entry, or metainfo when KIND is xml)
# with every catalogue's translations.
function(zelva_translated_file kind template output)
  file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
  set(folder ${PROJECT_BINARY_DIR}/translations)
  set(languages "")
  foreach(catalogue IN LISTS catalogues)
    get_filename_component(language ${catalogue} NAME_WE)
    string(APPEND languages "${language}\n")
  endforeach()
  file(WRITE ${folder}/LINGUAS "${languages}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${catalogues} ${folder}
    COMMAND ${ZELVA_MSGFMT} --${kind} --template=${template} -d ${folder} -o ${output}
    DEPENDS ${template} ${catalogues}
    COMMENT "Translating ${output}"
    VERBATIM)
endfunction()

# Turns the message catalogues (po/LANGUAGE.po) into C++ tables for the
# core's wording layer, so that a front end without gettext (the web page)
# words its messages from the same catalogue as the command line. A PO
# string's escapes are C's, so each string is copied into the table as the
# catalogue writes it; the plural rule is the catalogue's own C expression.
# Untranslated and fuzzy entries are left out, as msgfmt leaves them out;
# so are those that only the desktop entries and the metainfo use (every
# source reference under desktop/), which msgfmt merges into those files and
# no front end words.
#
# Usage: cmake -DOUTPUT=FILE.cpp -DCATALOGUES="DIR/cs.po;..." -P catalogue_table.cmake
cmake_minimum_required(VERSION 3.25)

# CMake splits lists at semicolons, unless a backslash or square brackets
# stand around them: stand-ins take their place while the catalogues are read.
set(stand_in_names BACKSLASH OPEN CLOSE SEMICOLON)
set(character_BACKSLASH "\\")
set(character_OPEN "[")
set(character_CLOSE "]")
set(character_SEMICOLON ";")
set(semicolon "@ZELVA_SEMICOLON@")
set(open "@ZELVA_OPEN@")
set(close "@ZELVA_CLOSE@")

# Puts the stand-ins in (`to` IN) or takes them out again (`to` OUT).
function(swap_stand_ins text to out)
  foreach(name IN LISTS stand_in_names)
    if(to STREQUAL "IN")
      string(REPLACE "${character_${name}}" "@ZELVA_${name}@" text "${text}")
    else()
      string(REPLACE "@ZELVA_${name}@" "${character_${name}}" text "${text}")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The C++ literals of one PO string: its quoted pieces as they stand.
function(quoted_pieces line out)
  string(FIND "${line}" "\"" first)
  string(FIND "${line}" "\"" last REVERSE)
  math(EXPR start "${first} + 1")
  math(EXPR length "${last} - ${start}")
  string(SUBSTRING "${line}" ${start} ${length} piece)
  set(${out} "${piece}" PARENT_SCOPE)
endfunction()

function(emit_catalogue po code out)
  file(READ "${po}" text)
  swap_stand_ins("${text}" IN text)
  string(REPLACE "\n" ";" lines "${text}")
  set(entries "")
  set(header "")
  set(field "")
  set(fuzzy OFF)
  set(next_fuzzy OFF)
  set(desktop_only OFF)
  set(next_desktop OFF)
  set(next_elsewhere OFF)
  set(count 0)
  # Fields of the entry being read: id, plural, and str0, str1, ...
  macro(finish_entry)
    if(DEFINED entry_id)
      set(translated ON)
      set(forms "")
      set(form_count 0)
      foreach(i RANGE 0 9)
        if(DEFINED entry_str${i})
          if(entry_str${i} STREQUAL "")
            set(translated OFF)
          endif()
          string(APPEND forms "\"${entry_str${i}}\", ")
          math(EXPR form_count "${form_count} + 1")
        endif()
      endforeach()
      if(entry_id STREQUAL "")
        set(header "${entry_str0}")
      elseif(translated AND NOT fuzzy AND NOT desktop_only AND form_count GREATER 0)
        if(DEFINED entry_plural)
          set(plural "\"${entry_plural}\"")
        else()
          set(plural "nullptr")
        endif()
        string(APPEND forms_code "const char* const kForms${count}[] = {${forms}};\n")
        string(APPEND entries "    {\"${entry_id}\", ${plural}, kForms${count}, ${form_count}},\n")
        math(EXPR count "${count} + 1")
      endif()
    endif()
    unset(entry_id)
    unset(entry_plural)
    foreach(i RANGE 0 9)
      unset(entry_str${i})
    endforeach()
  endmacro()
  set(forms_code "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#,.*fuzzy")
      set(next_fuzzy ON)
    elseif(line MATCHES "^#: ")
      string(SUBSTRING "${line}" 3 -1 references)
      string(REPLACE " " ";" references "${references}")
      foreach(reference IN LISTS references)
        if(reference MATCHES "^desktop/")
          set(next_desktop ON)
        elseif(NOT reference STREQUAL "")
          set(next_elsewhere ON)
        endif()
      endforeach()
    elseif(line MATCHES "^#" OR line STREQUAL "")
      # A comment or the blank line between entries.
    elseif(line MATCHES "^msgctxt ")
      message(FATAL_ERROR "${po}: message contexts are not supported")
    elseif(line MATCHES "^msgid ")
      finish_entry()
      set(fuzzy ${next_fuzzy})
      set(next_fuzzy OFF)
      if(next_desktop AND NOT next_elsewhere)
        set(desktop_only ON)
      else()
        set(desktop_only OFF)
      endif()
      set(next_desktop OFF)
      set(next_elsewhere OFF)
      quoted_pieces("${line}" entry_id)
      set(field entry_id)
    elseif(line MATCHES "^msgid_plural ")
      quoted_pieces("${line}" entry_plural)
      set(field entry_plural)
    elseif(line MATCHES "^msgstr${open}([0-9])${close} ")
      set(field entry_str${CMAKE_MATCH_1})
      quoted_pieces("${line}" ${field})
    elseif(line MATCHES "^msgstr ")
      quoted_pieces("${line}" entry_str0)
      set(field entry_str0)
    elseif(line MATCHES "^\"")
      quoted_pieces("${line}" piece)
      string(APPEND ${field} "${piece}")
    else()
      message(FATAL_ERROR "${po}: cannot read the line: ${line}")
    endif()
  endforeach()
  finish_entry()

  # "Plural-Forms: nplurals=N; plural=EXPRESSION;" in the header.
  string(FIND "${header}" "plural=" at REVERSE)
  if(at LESS 0)
    message(FATAL_ERROR "${po}: the header has no Plural-Forms")
  endif()
  math(EXPR at "${at} + 7")
  string(SUBSTRING "${header}" ${at} -1 rule)
  string(FIND "${rule}" "${semicolon}" end)
  string(SUBSTRING "${rule}" 0 ${end} rule)

  swap_stand_ins("${forms_code}" OUT forms_code)
  swap_stand_ins("${entries}" OUT entries)
  set(${out} "namespace ${code} {\n\n${forms_code}
const CatalogueEntry kEntries[] = {\n${entries}};

std::size_t PluralForm(std::uint64_t n) {
  return static_cast<std::size_t>(${rule});
}

}  // namespace ${code}
" PARENT_SCOPE)
endfunction()

set(body "")
set(tables "")
foreach(po IN LISTS CATALOGUES)
  get_filename_component(code "${po}" NAME_WE)
  emit_catalogue("${po}" ${code} catalogue)
  string(APPEND body "${catalogue}\n")
  string(APPEND tables "    {\"${code}\", ${code}::kEntries, std::size(${code}::kEntries), ${code}::PluralForm},\n")
endforeach()

file(WRITE "${OUTPUT}.new" "// Generated from the message catalogues by po/catalogue_table.cmake: edit those instead.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include \"learner/catalogue_table.h\"

namespace zelva::learner {
namespace {

${body}}  // namespace

const CatalogueTable kCatalogueTables[] = {
${tables}};
const std::size_t kCatalogueTableCount = std::size(kCatalogueTables);

}  // namespace zelva::learner
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

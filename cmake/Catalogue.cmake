# The program's own words in every language of po/LINGUAS, one gettext
# catalogue for the program and its desktop files.
#   HUEBROOK_LANGUAGES  the languages, as LINGUAS lists them
#   HUEBROOK_PO_FILES   their PO files and the template
#   HUEBROOK_PYTHON3    Debian's Python, which has polib
#   huebrook_catalogue_source(<output.cpp>): a command that writes the
#   program's texts as a C++ table (cmake/write_catalogue.py)
set(HUEBROOK_PO_DIR "${PROJECT_SOURCE_DIR}/po")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${HUEBROOK_PO_DIR}/LINGUAS")
file(STRINGS "${HUEBROOK_PO_DIR}/LINGUAS" lines REGEX "^[^#]")
set(HUEBROOK_LANGUAGES "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(APPEND HUEBROOK_LANGUAGES ${words})
endforeach()
list(REMOVE_ITEM HUEBROOK_LANGUAGES "")
set(HUEBROOK_PO_FILES "${HUEBROOK_PO_DIR}/huebrook.pot" "${HUEBROOK_PO_DIR}/LINGUAS")
foreach(language IN LISTS HUEBROOK_LANGUAGES)
  list(APPEND HUEBROOK_PO_FILES "${HUEBROOK_PO_DIR}/${language}.po")
endforeach()

find_program(HUEBROOK_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(HUEBROOK_MSGFMT msgfmt REQUIRED)

function(huebrook_catalogue_source output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${HUEBROOK_PYTHON3}" "${PROJECT_SOURCE_DIR}/cmake/write_catalogue.py"
            "${HUEBROOK_PO_DIR}" "${output}"
    DEPENDS ${HUEBROOK_PO_FILES} "${PROJECT_SOURCE_DIR}/cmake/write_catalogue.py"
    COMMENT "Building the program's words in every language in"
    VERBATIM)
endfunction()

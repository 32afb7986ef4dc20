# Resources and link settings of the Windows programs.

# MAINICON: the icon picture as a 32 x 32, 256-colour icon with transparency.
# A plain colour reduction writes 4 bits per pixel for so few colours, and
# ImageMagick's fixed palettes have no transparent entry; remapping onto the
# web palette plus one transparent colour keeps both the 8 bits and the alpha.
set(HUEBROOK_ICON "${PROJECT_BINARY_DIR}/resources/huebrook.ico")
if(NOT TARGET huebrook_icon)
  find_program(HUEBROOK_CONVERT convert REQUIRED)
  set(palette "${PROJECT_BINARY_DIR}/resources/icon-palette.png")
  add_custom_command(
    OUTPUT "${HUEBROOK_ICON}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/resources"
    COMMAND "${HUEBROOK_CONVERT}" netscape: -alpha set ( -size 1x1 xc:none ) +append "${palette}"
    COMMAND "${HUEBROOK_CONVERT}" "${PROJECT_SOURCE_DIR}/resources/huebrook.xpm" -background none
            -gravity center -extent 32x32 +dither -remap "${palette}" "${HUEBROOK_ICON}"
    DEPENDS "${PROJECT_SOURCE_DIR}/resources/huebrook.xpm"
    COMMENT "Making the 256-colour icon"
    VERBATIM)
  add_custom_target(huebrook_icon DEPENDS "${HUEBROOK_ICON}")
endif()

# huebrook_win32_resources(<target> <window description>)
# Compiles resources/huebrook.rc into <target>, with <window description> as
# TFORM1.
function(huebrook_win32_resources target form)
  get_filename_component(form "${form}" ABSOLUTE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_rc")
  set(manifest "${PROJECT_SOURCE_DIR}/resources/huebrook.manifest")
  file(WRITE "${dir}/huebrook_resources.h.tmp"
       "#define HUEBROOK_FORM_FILE \"${form}\"\n"
       "#define HUEBROOK_ICON_FILE \"${HUEBROOK_ICON}\"\n"
       "#define HUEBROOK_MANIFEST_FILE \"${manifest}\"\n")
  file(COPY_FILE "${dir}/huebrook_resources.h.tmp" "${dir}/huebrook_resources.h" ONLY_IF_DIFFERENT)
  # One copy of the script per program, so each sees its own header.
  configure_file("${PROJECT_SOURCE_DIR}/resources/huebrook.rc" "${dir}/huebrook.rc" COPYONLY)
  target_sources(${target} PRIVATE "${dir}/huebrook.rc")
  set_source_files_properties("${dir}/huebrook.rc" PROPERTIES
    OBJECT_DEPENDS "${form};${HUEBROOK_ICON};${manifest};${dir}/huebrook_resources.h"
    INCLUDE_DIRECTORIES "${dir}")
  add_dependencies(${target} huebrook_icon)
endfunction()

# huebrook_win32_program(<target>): a GUI program that imports only system
# DLLs (everything else linked in), carries no symbols, and leaves out what
# it does not use: unreferenced sections, and the runtime's verbose
# terminate handler with its demangler (toolkit/win32/QuietTerminate.cpp).
# The linker's map beside it, <program>.exe.map, says where its bytes go.
function(huebrook_win32_program target)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/toolkit/win32/QuietTerminate.cpp")
  target_link_options(${target} PRIVATE -static -municode -s -Wl,--gc-sections
                      "-Wl,-Map,$<TARGET_FILE:${target}>.map")
endfunction()

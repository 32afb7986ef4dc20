# huebrook_icon_pixmaps(<variable> <svg> <size>...)
#
# Renders the icon drawing <svg> at each size in pixels at build time and sets
# <variable> to resource pairs for huebrook_embed_resources: MAINICON@<size>
# and the picture; HUEBROOK_WINDOW_ICON_DIR names their folder. The program
# offers the window manager the sizes up to 64 pixels, each drawn for the
# screen's pixels at whatever scale (the larger drawings serve the scaled
# ones), and decodes a drawing only when Qt asks for its size.
function(huebrook_icon_pixmaps variable svg)
  find_program(HUEBROOK_RSVG_CONVERT rsvg-convert REQUIRED)
  set(pairs "")
  foreach(size IN LISTS ARGN)
    set(png "${CMAKE_CURRENT_BINARY_DIR}/icon/huebrook-${size}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/icon"
      COMMAND "${HUEBROOK_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Rendering the window icon at ${size} px"
      VERBATIM)
    list(APPEND pairs "MAINICON@${size}" "${png}")
  endforeach()
  set(${variable} ${pairs} PARENT_SCOPE)
  set(HUEBROOK_WINDOW_ICON_DIR "${CMAKE_CURRENT_BINARY_DIR}/icon" CACHE INTERNAL
      "Where the window icon's sizes are rendered")
endfunction()

# Writes the AppStream metainfo file from its template.
#   cmake -DTEMPLATE=<.metainfo.xml.in> -DOUTPUT=<file> -DVERSION=<x.y.z>
#         [-DSCREENSHOT_URL=<https://...>] -P WriteMetainfo.cmake
# Metainfo screenshots must be web addresses (appstreamcli rejects paths and
# file: URLs), so they are listed only when SCREENSHOT_URL says where the
# pictures of docs/ are published; without it the file carries none.
set(screenshots
  "linux-start.png|The Linux window at start"
  "linux-mixed.png|The Linux window after mixing 255, 128, 0"
  "win32-start.png|The Windows program, under Wine, at start"
  "win32-mixed.png|The Windows program, under Wine, after mixing 255, 128, 0")

set(HUEBROOK_SCREENSHOTS "")
if(SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" base "${SCREENSHOT_URL}")
  set(kind " type=\"default\"")
  string(APPEND HUEBROOK_SCREENSHOTS "  <screenshots>\n")
  foreach(entry IN LISTS screenshots)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 caption)
    string(APPEND HUEBROOK_SCREENSHOTS
      "    <screenshot${kind}>\n"
      "      <caption>${caption}</caption>\n"
      "      <image>${base}/${file}</image>\n"
      "    </screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND HUEBROOK_SCREENSHOTS "  </screenshots>\n")
endif()

set(PROJECT_VERSION "${VERSION}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)

# What `cmake --install` puts where, and the packages CPack makes of it:
# on Linux a .deb with the program, its desktop entry, icons, AppStream
# metainfo and documents; on Windows a zip with huebrook.exe, the README and
# the licence, and beside it an installer (.msi) that wixl builds.

set(CPACK_PACKAGE_NAME huebrook)
set(CPACK_PACKAGE_VENDOR "The Huebrook developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour mixer with hexadecimal and decimal colour codes")
# The project has no mail address yet; .invalid is the name reserved for
# one that reaches nobody.
set(HUEBROOK_MAINTAINER "The Huebrook developers <huebrook@huebrook.invalid>" CACHE STRING
    "Maintainer of the .deb: name <address>")
set(CPACK_PACKAGE_CONTACT "${HUEBROOK_MAINTAINER}")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # huebrook.exe is static and needs nothing beside it, so it sits at the top
  # of the unpacked folder next to the README: unpack, double-click.
  install(PROGRAMS "$<TARGET_FILE:huebrook>" DESTINATION .)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "huebrook-${PROJECT_VERSION}-win32")

  # huebrook_msi(<target> <version> <output>): the installer of huebrook.exe
  # (packaging/win32/huebrook.wxs) with the given version, built by <target>.
  find_program(HUEBROOK_WIXL wixl REQUIRED)
  function(huebrook_msi target version output)
    set(wxs "${PROJECT_SOURCE_DIR}/packaging/win32/huebrook.wxs")
    set(inputs "$<TARGET_FILE:huebrook>" "${HUEBROOK_ICON}" "${PROJECT_SOURCE_DIR}/README.md"
               "${PROJECT_SOURCE_DIR}/LICENSE")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" "-DWIXL=${HUEBROOK_WIXL}" "-DWXS=${wxs}" "-DVERSION=${version}"
              "-DEXE=$<TARGET_FILE:huebrook>" "-DICON=${HUEBROOK_ICON}"
              "-DREADME=${PROJECT_SOURCE_DIR}/README.md" "-DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE"
              "-DOUTPUT=${output}" -P "${PROJECT_SOURCE_DIR}/cmake/WriteMsi.cmake"
      DEPENDS "${wxs}" ${inputs} "${PROJECT_SOURCE_DIR}/cmake/WriteMsi.cmake"
      COMMENT "Building the installer ${output}"
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${output}")
    add_dependencies(${target} huebrook huebrook_icon)
  endfunction()
  set(HUEBROOK_MSI "${PROJECT_BINARY_DIR}/huebrook-${PROJECT_VERSION}-win32.msi")
  huebrook_msi(huebrook_installer "${PROJECT_VERSION}" "${HUEBROOK_MSI}")
else()
  include(GNUInstallDirs)
  set(HUEBROOK_APP_ID io.github.huebrook.Huebrook)
  set(HUEBROOK_SCREENSHOT_URL "" CACHE STRING
      "Web address where the pictures of docs/ are published, for the AppStream screenshots")
  set(docdir "${CMAKE_INSTALL_DATADIR}/doc/huebrook")
  set(data "${PROJECT_BINARY_DIR}/desktop")

  # The icon at every size from one drawing, resources/huebrook.svg, which is
  # the picture of resources/huebrook.xpm on the same 32-unit grid.
  find_program(HUEBROOK_RSVG_CONVERT rsvg-convert REQUIRED)
  set(svg "${PROJECT_SOURCE_DIR}/resources/huebrook.svg")
  set(HUEBROOK_ICON_SIZES 16 32 48 256)
  set(icons "")
  foreach(size IN LISTS HUEBROOK_ICON_SIZES)
    set(png "${data}/icons/${size}/${HUEBROOK_APP_ID}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${data}/icons/${size}"
      COMMAND "${HUEBROOK_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND icons "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  set(HUEBROOK_ICON_DIR "${data}/icons")

  # The desktop entry and the metainfo with the translations of po/ merged
  # in, as Name[de]=... and <summary xml:lang="de">.
  include(Catalogue)
  set(desktop_entry "${data}/${HUEBROOK_APP_ID}.desktop")
  set(entry_template "${PROJECT_SOURCE_DIR}/resources/${HUEBROOK_APP_ID}.desktop")
  add_custom_command(
    OUTPUT "${desktop_entry}"
    COMMAND "${HUEBROOK_MSGFMT}" --desktop "--template=${entry_template}" -d "${HUEBROOK_PO_DIR}"
            -o "${desktop_entry}"
    DEPENDS "${entry_template}" ${HUEBROOK_PO_FILES}
    COMMENT "Writing the desktop entry in every language"
    VERBATIM)
  set(metainfo "${data}/${HUEBROOK_APP_ID}.metainfo.xml")
  set(english_metainfo "${data}/english/${HUEBROOK_APP_ID}.metainfo.xml")
  set(template "${PROJECT_SOURCE_DIR}/resources/${HUEBROOK_APP_ID}.metainfo.xml.in")
  add_custom_command(
    OUTPUT "${metainfo}"
    COMMAND "${CMAKE_COMMAND}" "-DTEMPLATE=${template}" "-DOUTPUT=${english_metainfo}"
            "-DVERSION=${PROJECT_VERSION}" "-DSCREENSHOT_URL=${HUEBROOK_SCREENSHOT_URL}"
            -P "${PROJECT_SOURCE_DIR}/cmake/WriteMetainfo.cmake"
    COMMAND "${HUEBROOK_MSGFMT}" --xml "--template=${english_metainfo}" -d "${HUEBROOK_PO_DIR}"
            -o "${metainfo}"
    DEPENDS "${template}" "${PROJECT_SOURCE_DIR}/cmake/WriteMetainfo.cmake" ${HUEBROOK_PO_FILES}
    COMMENT "Writing the AppStream metainfo in every language"
    VERBATIM)
  # The manual page and the Debian changelog go in compressed, as Debian's
  # tools expect them.
  find_program(HUEBROOK_GZIP gzip REQUIRED)
  set(compressed "")
  foreach(file huebrook.1 changelog)
    set(gz "${data}/${file}.gz")
    add_custom_command(
      OUTPUT "${gz}"
      COMMAND "${HUEBROOK_GZIP}" -9 --no-name --stdout "${PROJECT_SOURCE_DIR}/resources/${file}" > "${gz}"
      DEPENDS "${PROJECT_SOURCE_DIR}/resources/${file}"
      COMMENT "Compressing ${file}")
    list(APPEND compressed "${gz}")
  endforeach()
  add_custom_target(huebrook_desktop_files ALL
    DEPENDS ${icons} "${desktop_entry}" "${metainfo}" ${compressed})
  set(HUEBROOK_DESKTOP_ENTRY "${desktop_entry}")
  set(HUEBROOK_METAINFO "${metainfo}")

  install(TARGETS huebrook RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${desktop_entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
          RENAME "${HUEBROOK_APP_ID}.svg")
  install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${data}/huebrook.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  # The README with its pictures and the documents it links to beside it,
  # where its links look for them.
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/resources/copyright"
                "${data}/changelog.gz"
          DESTINATION "${docdir}")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs" DESTINATION "${docdir}"
          FILES_MATCHING PATTERN "*.png" PATTERN "*.md")

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_PACKAGE_DESCRIPTION
      "Huebrook mixes a colour from its red, green and blue channels, 0 to 255\n"
      "each, set with a scroll bar or typed as a number into the field beside\n"
      "it. Every change shows at once a swatch of the colour, its six-digit\n"
      "hexadecimal code (red first) and its decimal colour value\n"
      "(blue * 65536 + green * 256 + red).")
  string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
  # The libraries the program links come from dpkg-shlibdeps. It cannot see
  # what is loaded at run time: the font the window pins by name, IPAGothic,
  # is named here. Qt's X11 platform plugin needs no entry: Debian ships it
  # in libqt6gui6, which the program links (qt6-qpa-plugins holds only
  # other platforms), and scripts/test-package.sh checks that it is there.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
  # Qt's Wayland platform plugin, which a Wayland desktop (KDE Plasma, sway)
  # runs the program with; without it Qt falls back to XWayland.
  # Qt's own words (the fields' and scroll bars' menus) in the user's
  # language come from Qt's catalogues.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)

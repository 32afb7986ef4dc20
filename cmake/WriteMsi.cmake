# Builds the Windows installer with msitools' wixl.
#   cmake -DWIXL=<wixl> -DWXS=<huebrook.wxs> -DVERSION=<x.y.z> -DEXE=<huebrook.exe>
#         -DICON=<.ico> -DREADME=<README.md> -DLICENSE=<LICENSE> -DOUTPUT=<.msi>
#         -P WriteMsi.cmake
# wixl finds its sources by name relative to the folder it runs in, so the
# files are gathered into one first. The installed size goes into the
# installed-programs entry in KiB.
set(stage "${OUTPUT}.files")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${EXE}" "${stage}/huebrook.exe")
file(COPY_FILE "${ICON}" "${stage}/huebrook.ico")
file(COPY_FILE "${README}" "${stage}/README.md")
file(COPY_FILE "${LICENSE}" "${stage}/LICENSE")
set(bytes 0)
foreach(file huebrook.exe README.md LICENSE)
  file(SIZE "${stage}/${file}" size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(
  COMMAND "${WIXL}" -a x86 -D "Version=${VERSION}" -D "Size=${kib}" -D Exe=huebrook.exe
          -D Icon=huebrook.ico -D Readme=README.md -D License=LICENSE -o "${OUTPUT}" "${WXS}"
  WORKING_DIRECTORY "${stage}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(REMOVE_RECURSE "${stage}")
if(NOT status EQUAL 0 OR NOT EXISTS "${OUTPUT}")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "wixl failed on ${WXS}:\n${output}")
endif()

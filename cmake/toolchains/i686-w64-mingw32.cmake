# Cross-builds the 32-bit Windows programs with Debian's mingw-w64 and runs
# what it builds through Wine. HUEBROOK_MINGW_THREADS picks the compiler's
# threads flavour: posix here, which GoogleTest needs (std::mutex); win32
# through i686-w64-mingw32-win32.cmake, for the shipped program alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

if(NOT HUEBROOK_MINGW_THREADS)
  set(HUEBROOK_MINGW_THREADS posix)
endif()
set(HUEBROOK_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${HUEBROOK_MINGW_TRIPLE}-gcc-${HUEBROOK_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${HUEBROOK_MINGW_TRIPLE}-g++-${HUEBROOK_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${HUEBROOK_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${HUEBROOK_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${HUEBROOK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, so a program imports nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(HUEBROOK_WINE wine)
if(HUEBROOK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${HUEBROOK_WINE}")
endif()

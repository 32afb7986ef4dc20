# The shipped huebrook.exe: mingw-w64's win32 threads flavour. The program
# runs one thread; the posix flavour would link winpthreads (some 30 KB)
# into it for the C++ runtime's internal locks alone.
set(HUEBROOK_MINGW_THREADS win32)
include("${CMAKE_CURRENT_LIST_DIR}/i686-w64-mingw32.cmake")

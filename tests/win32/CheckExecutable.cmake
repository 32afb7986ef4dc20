cmake_minimum_required(VERSION 3.25)
# Checks the shipped program with objdump: a 32-bit PE of the GUI subsystem,
# stripped, importing nothing but DLLs of the system.
#   cmake -DOBJDUMP=<objdump> -DEXE=<file> -P CheckExecutable.cmake
set(system_dlls
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll shell32.dll user32.dll version.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump -p failed on ${EXE}")
endif()

set(failures "")
if(NOT headers MATCHES "file format pei-i386")
  list(APPEND failures "not a 32-bit PE (pei-i386)")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
  list(APPEND failures "not of the GUI subsystem")
endif()
if(NOT headers MATCHES "symbols stripped")
  list(APPEND failures "symbols not stripped")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${headers}")
set(imported "")
foreach(line IN LISTS names)
  string(REGEX REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  list(APPEND imported "${dll}")
  if(NOT dll IN_LIST system_dlls)
    list(APPEND failures "imports ${dll}, which is not a DLL of the system")
  endif()
endforeach()
if(NOT imported)
  list(APPEND failures "no imports found")
endif()

execute_process(COMMAND "${OBJDUMP}" -t "${EXE}" OUTPUT_VARIABLE symbols)
if(symbols MATCHES "\\[ *[0-9]+\\]")
  list(APPEND failures "carries a symbol table")
endif()

message(STATUS "imports: ${imported}")
if(failures)
  list(JOIN failures "; " text)
  message(FATAL_ERROR "${EXE}: ${text}")
endif()

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads) and
# runs the results under Wine: make test-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The C libraries that scripts/windows-libs builds from Debian's sources into
# the build's own prefix, searched like MinGW's; pkg-config sees their .pc
# files alone, never the build machine's. Not in a try-compile, whose build
# directory would point the process's pkg-config elsewhere.
if(NOT LEVORA_WINDOWS_LIBS)
    set(LEVORA_WINDOWS_LIBS ${CMAKE_BINARY_DIR}/winlibs)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LEVORA_WINDOWS_LIBS})
get_property(levora_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT levora_in_try_compile)
    set(ENV{PKG_CONFIG_LIBDIR} ${LEVORA_WINDOWS_LIBS}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only packages come from the build machine (see windows/).
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/windows CACHE PATH "")
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/windows CACHE PATH "")

# No MinGW runtime DLLs to find at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine with a quiet prefix of the build's own, which make test-windows creates
# before the build runs the tests to list them. A UTF-8 locale, so that Wine
# passes non-ASCII arguments and file names on as they are, and the ANSI code
# page is 1252, where the C runtime's argv "best fits" a full-width ８ to 8.
find_program(LEVORA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env LC_ALL=C.UTF-8 WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    ${LEVORA_WINE})

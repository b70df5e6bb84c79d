# The hardening Debian gives its programs, on every build by GCC or Clang,
# MinGW's included: stack protector, format checks, fortified C library calls,
# and on ELF targets a read-only relocation table bound at start-up.
#
# A Debian build also takes dpkg-buildflags (the .deb is packed from this
# build), so that DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND/_STRIP work as
# in any Debian package; only -O and -g are left to the build type.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
if(WIN32)
    # MinGW's stack protector lives in libssp, which the driver links only when
    # told at link time.
    add_link_options(-fstack-protector-strong)
elseif(NOT APPLE)
    add_link_options(LINKER:-z,relro,-z,now)
endif()

find_program(LEVORA_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
mark_as_advanced(LEVORA_DPKG_BUILDFLAGS_PROGRAM)
if(LEVORA_DPKG_BUILDFLAGS_PROGRAM AND NOT CMAKE_CROSSCOMPILING)
    set(default ON)
else()
    set(default OFF)
endif()
option(LEVORA_DPKG_BUILDFLAGS "Also build with the flags of dpkg-buildflags" ${default})
if(NOT LEVORA_DPKG_BUILDFLAGS)
    return()
endif()
if(NOT LEVORA_DPKG_BUILDFLAGS_PROGRAM)
    message(FATAL_ERROR "LEVORA_DPKG_BUILDFLAGS: dpkg-buildflags not found (Debian's dpkg-dev)")
endif()

function(levora_dpkg_buildflags var out)
    set(ENV{DEB_${var}_MAINT_STRIP} "-g -O2")
    execute_process(COMMAND ${LEVORA_DPKG_BUILDFLAGS_PROGRAM} --get ${var}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    unset(ENV{DEB_${var}_MAINT_STRIP})
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()
levora_dpkg_buildflags(CPPFLAGS cppflags)
levora_dpkg_buildflags(CXXFLAGS cxxflags)
levora_dpkg_buildflags(LDFLAGS ldflags)
# The schedule's figures depend on no option that changes floating-point
# results; refuse one that would.
foreach(flag IN LISTS cxxflags)
    if(flag MATCHES "^-(Ofast|ffast-math|ffp-contract=fast|funsafe-math)")
        message(FATAL_ERROR "dpkg-buildflags gives ${flag}, which would change the figures")
    endif()
endforeach()
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")

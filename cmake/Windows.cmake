# The Windows programs: a version resource, the coin-stack icon and an
# application manifest (UTF-8 as the ANSI code page, long paths, the supported
# versions of Windows); and, in the MinGW build, the release zip of
# levora-tax-cli with a test of what it holds.

# "1" of "3.01": the version resource counts in numbers.
math(EXPR LEVORA_RC_MINOR "${PROJECT_VERSION_MINOR}")

function(levora_windows_resources target description)
    set(LEVORA_RC_NAME ${target})
    set(LEVORA_RC_DESCRIPTION "${description}")
    set(LEVORA_RC_ICON ${PROJECT_SOURCE_DIR}/resources/pictures/levora-tax.ico)
    set(manifest ${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest)
    if(MSVC)
        # The linker embeds the manifests it is given; a second one would clash.
        set(LEVORA_RC_MANIFEST_LINE "")
        target_sources(${target} PRIVATE ${manifest})
    else()
        set(LEVORA_RC_MANIFEST_LINE "1 24 \"${manifest}\"")
    endif()
    set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${LEVORA_RC_ICON};${manifest}")
    target_sources(${target} PRIVATE ${rc})
endfunction()

# Levora个人所得税计算器, and 命令行 (command line), as escapes for the resource.
set(levora_product_name "Levora\\x4e2a\\x4eba\\x6240\\x5f97\\x7a0e\\x8ba1\\x7b97\\x5668")
levora_windows_resources(levora-tax-cli "${levora_product_name} \\x547d\\x4ee4\\x884c")
if(TARGET levora-tax)
    levora_windows_resources(levora-tax "${levora_product_name}")
endif()

# make dist-windows: the zip, built with every build so that the tests see it.
if(CMAKE_HOST_UNIX AND NOT MSVC AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(zip ${CMAKE_BINARY_DIR}/levora-tax-cli-${PROJECT_VERSION}-win64.zip)
    add_custom_command(OUTPUT ${zip}
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows-zip ${zip} $<TARGET_FILE:levora-tax-cli>
                ${CMAKE_STRIP} ${LEVORA_WINDOWS_LIBS}
        DEPENDS levora-tax-cli ${PROJECT_SOURCE_DIR}/scripts/windows-zip
                ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${LEVORA_WINDOWS_LIBS}/share/notices/versions
        COMMENT "Packing ${zip}"
        VERBATIM)
    add_custom_target(levora-dist-windows ALL DEPENDS ${zip})
    if(LEVORA_BUILD_TESTS)
        add_test(NAME dist.zip
                 COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-zip ${zip}
                         ${CMAKE_RC_COMPILER} ${CMAKE_OBJDUMP} ${CMAKE_CROSSCOMPILING_EMULATOR})
        set_tests_properties(dist.zip PROPERTIES TIMEOUT 120)
    endif()
endif()

# Build helpers shared by every subsystem folder.

add_library(rdisc_warnings INTERFACE)
target_compile_options(rdisc_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wold-style-cast -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's -Wconversion also warns of every signed index, which gcc's does not.
    target_compile_options(rdisc_warnings INTERFACE -Wno-sign-conversion)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's -Wrestrict sees overlapping memcpy ranges inside libstdc++'s own std::string
    # insert and replace once they are inlined at -O2 and above (GCC bug 105329; the ranges it
    # names are 2^63 bytes long). Nothing of ours is involved, so the check is off for GCC 12
    # alone; every other compiler keeps it.
    target_compile_options(rdisc_warnings INTERFACE -Wno-restrict)
endif()
if(RDISC_WERROR)
    target_compile_options(rdisc_warnings INTERFACE -Werror)
endif()

# What a test of a sanitizer build runs with: the leak suppressions and stack traces of undefined
# behaviour. The list of suppressions used is left out: it would land on the standard error of
# every program a test runs, and tests read that stream.
set(RDISC_SANITIZER_TEST_ENV "")
if(RDISC_SANITIZE)
    set(RDISC_SANITIZER_TEST_ENV
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1")
    string(REPLACE ";" "," _rdisc_sanitizers "${RDISC_SANITIZE}")
    add_compile_options(-fsanitize=${_rdisc_sanitizers} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${_rdisc_sanitizers})
endif()

# rdisc_add_library(<folder> [QT]) defines rdisc_<folder> with alias rdisc::<folder> from every
# .cpp and .h directly inside the folder. QT switches AUTOMOC/AUTORCC on for Qt folders only.
function(rdisc_add_library folder)
    cmake_parse_arguments(ARG "QT" "" "LIBS;RESOURCES" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _sources EXCLUDE REGEX "/tests/")
    set(_cpp ${_sources})
    list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
    if(NOT _cpp)
        # A folder that holds headers only so far.
        add_library(rdisc_${folder} INTERFACE)
        add_library(rdisc::${folder} ALIAS rdisc_${folder})
        target_include_directories(rdisc_${folder} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(rdisc_${folder} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(rdisc_${folder} STATIC ${_sources} ${ARG_RESOURCES})
    add_library(rdisc::${folder} ALIAS rdisc_${folder})
    target_include_directories(rdisc_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(rdisc_${folder} PUBLIC ${ARG_LIBS} PRIVATE rdisc_warnings)
    if(ARG_QT)
        set_target_properties(rdisc_${folder} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
endfunction()

# rdisc_add_test(name SOURCES … LIBS … LABELS … [QT]) builds one GoogleTest executable and
# registers its tests with CTest. Qt tests run offscreen with a fresh HOME and XDG folders.
function(rdisc_add_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock rdisc_warnings)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    set(_env "RDISC_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
    if(ARG_QT)
        list(APPEND _env "QT_QPA_PLATFORM=offscreen" "HOME=${CMAKE_BINARY_DIR}/test-home"
             "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-home/run"
             "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config"
             "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache")
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home/run)
        file(CHMOD ${CMAKE_BINARY_DIR}/test-home/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
             OWNER_EXECUTE)
    endif()
    list(APPEND _env ${RDISC_SANITIZER_TEST_ENV})
    # The variables reach the tests through `env` as the launcher of both the test listing and the
    # runs: a list in the ENVIRONMENT property does not survive the discovery step.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${_env}")
    gtest_discover_tests(${name}
        PROPERTIES LABELS "${ARG_LABELS}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# rdisc_install_man(<page.1>) compresses a manual page at build time, as Debian keeps them, and
# installs it into share/man/man1.
function(rdisc_install_man page)
    get_filename_component(_name ${page} NAME)
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/man/${_name}.gz)
    add_custom_command(OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND gzip -9 -n -c ${page} > ${_out}
        DEPENDS ${page} VERBATIM)
    add_custom_target(rdisc_man_${_name} ALL DEPENDS ${_out})
    install(FILES ${_out} DESTINATION share/man/man1)
endfunction()

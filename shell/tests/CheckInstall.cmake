# Installs the build into a fresh prefix and checks that the program, the tool, the desktop
# entry and the icon are where a desktop looks for them. Run as:
#   cmake -DBUILD_DIR=… -DPREFIX=… -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(f bin/rdisc bin/rdisc-tool share/applications/rdisc.desktop
        share/icons/hicolor/scalable/apps/rdisc.svg)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/rdisc.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=rdisc" "Icon=rdisc")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/rdisc.svg icon)
string(FIND "${icon}" "<svg" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the icon is not an SVG picture")
endif()

# The Debian package: `cpack -G DEB` in a build folder writes rdisc_VERSION_ARCH.deb, which
# installs the program to /usr. The shared libraries it links (Qt 6, the Swiss Ephemeris, the C++
# runtime) become dependencies through dpkg-shlibdeps; the ephemeris files are named here.

set(CPACK_PACKAGE_NAME rdisc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The RDisc developers")
set(CPACK_PACKAGE_CONTACT "The RDisc developers <rdisc@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show astrological charts as chart wheels")
# The summary is the first line of the package's description; these lines follow it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "RDisc is the chart-wheel companion of an astrology suite: it reads the
suite's current charts and settings and draws the chosen chart in six wheel
styles, keeps a live chart of the present moment, rectifies birth times and
talks with the suite over D-Bus. rdisc-tool computes charts, shows the
suite's files and draws wheels to PNG, SVG or PDF from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The calculation needs the ephemeris files; the standard set widens their years from 1800-2399
# to 5401 BC-5399 AD, and the Wayland plugin lets Qt draw without XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "swe-basic-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "swe-standard-data, qt6-wayland")

# The licences of the fonts built into the program go with it, as the font packages ask.
set(_copyright ${CMAKE_BINARY_DIR}/copyright)
file(WRITE ${_copyright}
    "RDisc\n\n"
    "The program embeds these fonts, unmodified, as resources:\n"
    "  Noto Sans Symbols, Noto Sans Symbols 2 (Debian package fonts-noto-core):\n"
    "    SIL Open Font License 1.1\n"
    "  DejaVu Sans Condensed (Debian package fonts-dejavu-core):\n"
    "    Bitstream Vera licence; DejaVu changes are in the public domain\n"
    "Their copyright files follow.\n")
foreach(_fonts fonts-noto-core fonts-dejavu-core)
    set(_file /usr/share/doc/${_fonts}/copyright)
    if(NOT EXISTS ${_file})
        message(FATAL_ERROR "${_file} not found: install ${_fonts} (scripts/install-deps)")
    endif()
    file(READ ${_file} _text)
    file(APPEND ${_copyright} "\n==== ${_fonts} ====\n\n${_text}")
endforeach()
install(FILES ${_copyright} DESTINATION share/doc/rdisc)

include(CPack)

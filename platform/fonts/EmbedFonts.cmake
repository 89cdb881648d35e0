# Embeds the wheel's symbol and text faces into a target as Qt resources under
# ":/rdisc/fonts/". The .ttf files are copied at build time from the system's font packages
# (fonts-noto-core, fonts-dejavu-core; see README.md for their licences) and are never committed.
function(rdisc_embed_fonts target)
    set(_faces
        noto/NotoSansSymbols-Regular.ttf
        noto/NotoSansSymbols-Bold.ttf
        noto/NotoSansSymbols2-Regular.ttf
        dejavu/DejaVuSansCondensed.ttf
        dejavu/DejaVuSansCondensed-Bold.ttf)
    set(_outputs)
    foreach(_face IN LISTS _faces)
        get_filename_component(_name ${_face} NAME)
        string(MAKE_C_IDENTIFIER "RDISC_FONT_${_name}" _var)
        find_file(${_var} ${_face} PATHS /usr/share/fonts/truetype /usr/share/fonts
                  NO_DEFAULT_PATH)
        if(NOT ${_var})
            message(FATAL_ERROR "Font ${_face} not found: install fonts-noto-core and "
                                "fonts-dejavu-core (scripts/install-deps)")
        endif()
        set(_out ${CMAKE_CURRENT_BINARY_DIR}/fonts/${_name})
        add_custom_command(OUTPUT ${_out}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${${_var}} ${_out}
            DEPENDS ${${_var}} VERBATIM)
        list(APPEND _outputs ${_out})
    endforeach()
    # Stored uncompressed, so that the program draws them straight from its own image instead of
    # unpacking a copy of each at start.
    qt_add_resources(${target} rdisc_fonts PREFIX /rdisc/fonts
        BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts FILES ${_outputs} OPTIONS -no-compress)
endfunction()

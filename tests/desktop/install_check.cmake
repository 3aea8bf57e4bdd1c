cmake_minimum_required(VERSION 3.25)
# Installs the build at BUILD into PREFIX and checks what a desktop needs: the program, a desktop
# entry that starts it with its icon, and the icon in the hicolor sizes, each a square PNG of
# that size.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${code})")
endif()

if(NOT EXISTS ${PREFIX}/bin/zelkor)
    message(FATAL_ERROR "no bin/zelkor")
endif()

set(entry ${PREFIX}/share/applications/zelkor.desktop)
if(NOT EXISTS ${entry})
    message(FATAL_ERROR "no share/applications/zelkor.desktop")
endif()
file(STRINGS ${entry} lines)
foreach(expected "[Desktop Entry]" "Type=Application" "Name=Zelkor" "Exec=zelkor" "Icon=zelkor"
                 "Terminal=false" "Categories=Utility;Education;Science;Electronics;")
    if(NOT expected IN_LIST lines)
        message(FATAL_ERROR "the desktop entry lacks the line \"${expected}\"")
    endif()
endforeach()
list(FILTER lines INCLUDE REGEX "^Comment=.")
if(NOT lines)
    message(FATAL_ERROR "the desktop entry has no Comment")
endif()

# A PNG's width and height are the two 32-bit big-endian numbers at bytes 16 to 23.
foreach(size 16 32 128)
    set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/zelkor.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "no icon ${size}x${size}")
    endif()
    file(READ ${icon} signature LIMIT 8 HEX)
    file(READ ${icon} dimensions OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${dimensions} 0 8 w)
    string(SUBSTRING ${dimensions} 8 8 h)
    math(EXPR width "0x${w}")
    math(EXPR height "0x${h}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "icon ${size}x${size} is not a ${size} x ${size} PNG "
                            "(${signature}, ${width} x ${height})")
    endif()
endforeach()

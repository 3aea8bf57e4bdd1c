# The program's pictures, drawn as reviewable pixel-art text (resources/art/, legend in
# tools/pixelart/pixelart.cpp) and turned into .bmp, .ico and .png files at build time by the host
# tool pixelart. Sets ZK_IMAGE_DIR (where the generated files are), ZK_IMAGE_FILES (the pictures of
# the resources), ZK_DESKTOP_ICON_SIZES and ZK_DESKTOP_ICON_FILES (zelkor-SIZE.png).
set(ZK_IMAGE_DIR ${CMAKE_BINARY_DIR}/images)
set(ZK_IMAGE_FILES "")
set(ZK_ART_DIR ${CMAKE_CURRENT_LIST_DIR}/art)

add_executable(zk_pixelart ${PROJECT_SOURCE_DIR}/tools/pixelart/pixelart.cpp)
find_package(PNG REQUIRED)
target_link_libraries(zk_pixelart PRIVATE PNG::PNG)

# zk_draw(OUTPUT_NAME ART_FILE bmp WIDTH HEIGHT | ico | png SIZE): the rule that draws one file.
function(zk_draw output art kind)
    set(out ${ZK_IMAGE_DIR}/${output})
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZK_IMAGE_DIR}
        COMMAND zk_pixelart ${kind} ${out} ${ARGN} ${art}
        DEPENDS zk_pixelart ${art}
        COMMENT "Drawing ${output}"
        VERBATIM)
endfunction()

# zk_art(OUTPUT_NAME ART_FILE bmp WIDTH HEIGHT | ico): a picture of the resources.
function(zk_art output art kind)
    zk_draw(${output} ${art} ${kind} ${ARGN})
    set(ZK_IMAGE_FILES ${ZK_IMAGE_FILES} ${ZK_IMAGE_DIR}/${output} PARENT_SCOPE)
endfunction()

zk_art(catalogue.bmp ${ZK_ART_DIR}/catalogue.art bmp 530 16)   # bitmap 129
zk_art(zelkor.ico ${ZK_ART_DIR}/zelkor.art ico)                # icon group 101
zk_art(panel_meter.bmp ${ZK_ART_DIR}/panel_meter.art bmp 176 188) # bitmap 143
zk_art(circuit_board.bmp ${ZK_ART_DIR}/circuit_board.art bmp 176 188) # bitmap 144
zk_art(power_line.bmp ${ZK_ART_DIR}/power_line.art bmp 176 188)     # bitmap 145
# For the platform's own tests.
zk_art(test_pattern.bmp ${PROJECT_SOURCE_DIR}/tests/platform/resources/test_pattern.art bmp 5 3)
zk_art(test_icon.ico ${PROJECT_SOURCE_DIR}/tests/platform/resources/test_icon.art ico)

# Targets that compile resources wait for the pictures (see zk_add_resources).
add_custom_target(zk_images DEPENDS ${ZK_IMAGE_FILES})

# The program's icon for desktops (hicolor PNGs, installed with the desktop entry): the icon's
# own 16 x 16 and 32 x 32 drawings, and the 32 x 32 one blown up for a larger size.
set(ZK_DESKTOP_ICON_SIZES 16 32 128)
set(ZK_DESKTOP_ICON_FILES "")
foreach(size ${ZK_DESKTOP_ICON_SIZES})
    zk_draw(zelkor-${size}.png ${ZK_ART_DIR}/zelkor.art png ${size})
    list(APPEND ZK_DESKTOP_ICON_FILES ${ZK_IMAGE_DIR}/zelkor-${size}.png)
endforeach()
add_custom_target(zk_desktop_icons ALL DEPENDS ${ZK_DESKTOP_ICON_FILES})

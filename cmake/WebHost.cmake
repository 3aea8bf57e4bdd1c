# What the web build (cmake/WebPage.cmake, compiled by emscripten) takes from a native build: the
# compiled resources (zelkor's), the glyph atlas drawn by this machine's painter, and the icons
# the web app manifest names. `make web` builds the target zk_web_host, then the web build.
add_executable(zk_glyph_atlas tools/glyph_atlas/glyph_atlas.cpp)
target_include_directories(zk_glyph_atlas PRIVATE platform)
target_link_libraries(zk_glyph_atlas PRIVATE zk_platform)

set(ZK_WEB_HOST_DIR ${CMAKE_BINARY_DIR}/web-host)
add_custom_command(
    OUTPUT ${ZK_WEB_HOST_DIR}/glyph_atlas.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZK_WEB_HOST_DIR}
    COMMAND zk_glyph_atlas ${ZK_WEB_HOST_DIR}/glyph_atlas.cpp
    DEPENDS zk_glyph_atlas
    COMMENT "Drawing the glyph atlas of the web build"
    VERBATIM)

set(ZK_WEB_ICON_SIZES 192 512)
set(ZK_WEB_ICON_FILES "")
foreach(size ${ZK_WEB_ICON_SIZES})
    zk_draw(zelkor-${size}.png ${ZK_ART_DIR}/zelkor.art png ${size})
    list(APPEND ZK_WEB_ICON_FILES ${ZK_IMAGE_DIR}/zelkor-${size}.png)
endforeach()
# The home screen's icon, which a phone cuts to its own shape (48-pixel art: sizes it divides).
set(ZK_WEB_MASKABLE_SIZES 192 480)
foreach(size ${ZK_WEB_MASKABLE_SIZES})
    zk_draw(zelkor-maskable-${size}.png ${ZK_ART_DIR}/zelkor_maskable.art png ${size})
    list(APPEND ZK_WEB_ICON_FILES ${ZK_IMAGE_DIR}/zelkor-maskable-${size}.png)
endforeach()

add_custom_target(zk_web_host DEPENDS ${ZK_WEB_HOST_DIR}/glyph_atlas.cpp ${ZK_WEB_ICON_FILES})
add_dependencies(zk_web_host zelkor)

# The number rules' answers, printed for a comparison with the web build's (tests/web).
add_executable(zk_number_agreement tools/number_agreement/number_agreement.cpp)
target_link_libraries(zk_number_agreement PRIVATE zk_frame)

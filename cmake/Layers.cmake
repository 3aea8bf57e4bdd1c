# The program and the platform under it, one static library per layer, each linked only to the
# layers below it. One list (zk_add_layers) serves the native build and the web build.
#
#   zk_layer(<target> <root> <folder> [OBJECT] [BELOW <layers>...] [LIBS <libraries>...])
#
# A layer's files include headers by their path from <root> ("core/core.h"). Each layer's include
# directory is a folder of its own in the build tree that holds nothing but a link to <folder>,
# so a file sees the headers of its own layer and of the layers it links (BELOW, and theirs in
# turn), and an include of any other layer fails to build. LIBS are the outside libraries the
# layer links; a library that the layer opens at run time instead (dlopen) leaves LIBS for
# ${CMAKE_DL_LIBS}. OBJECT makes the layer an object library (the runtime, whose main goes into
# every executable that links it).

# A layer's files that one build takes and the other leaves: the variant of the layer for that
# build, which lives in the layer's own folder. The browser has no FreeType (text comes from the
# glyph atlas that the native painter drew), no instance registry (a page hands nothing over), no
# PNG screenshots, and its own entry point; a script run there gives the page's event loop turns
# (natively it has its process to itself).
set(ZK_NATIVE_ONLY gdi/text.cpp instance/instance.cpp instance/registry_directory.cpp
                   screen/screenshot.cpp display/script/no_page_turn.cpp runtime/main.cpp)
set(ZK_WEB_ONLY gdi/atlas_text.cpp instance/no_instance.cpp screen/no_screenshot.cpp
                display/script/page_turn.cpp runtime/web_main.cpp)

function(zk_layer target root folder)
    cmake_parse_arguments(LAYER "OBJECT" "" "BELOW;LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    if(EMSCRIPTEN)
        set(otherBuild ${ZK_NATIVE_ONLY})
    else()
        set(otherBuild ${ZK_WEB_ONLY})
    endif()
    foreach(file ${otherBuild})
        list(REMOVE_ITEM sources ${root}/${file})
    endforeach()
    set(includeRoot ${CMAKE_BINARY_DIR}/layers/${target})
    set(link ${includeRoot}/${folder})
    if(NOT IS_SYMLINK ${link})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${root}/${folder} ${link} SYMBOLIC)
    endif()
    if(LAYER_OBJECT)
        add_library(${target} OBJECT ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${includeRoot})
    target_link_libraries(${target} PUBLIC ${LAYER_BELOW} ${LAYER_LIBS})
endfunction()

# Every layer, from the bottom up. The native build has the loader (libraries opened at run time),
# FreeType and libpng (ZK_PAINTER_LIBS), the terminal and the desktop window; the web build has
# the page's display instead. Both have the script driver.
function(zk_add_layers)
    set(platform ${PROJECT_SOURCE_DIR}/platform)
    set(program ${PROJECT_SOURCE_DIR}/program)

    # The API headers: what the program sees of the platform, and all it sees.
    add_library(zk_api INTERFACE)
    target_include_directories(zk_api INTERFACE ${platform}/include)

    zk_layer(zk_unicode ${platform} unicode)
    if(EMSCRIPTEN)
        set(loader "")
    else()
        zk_layer(zk_loader ${platform} loader LIBS ${CMAKE_DL_LIBS})
        set(loader zk_loader)
    endif()
    zk_layer(zk_gdi ${platform} gdi BELOW zk_api zk_unicode ${loader} LIBS ${ZK_PAINTER_LIBS})
    zk_layer(zk_resources ${platform} resources BELOW zk_gdi)
    zk_layer(zk_instance ${platform} instance BELOW zk_api)
    zk_layer(zk_core ${platform} core BELOW zk_gdi zk_resources zk_instance)
    zk_layer(zk_controls ${platform} controls BELOW zk_core)
    zk_layer(zk_shell ${platform} shell BELOW zk_controls)
    zk_layer(zk_screen ${platform} screen BELOW zk_shell)
    zk_layer(zk_device ${platform} device BELOW zk_screen)

    # The displays: each on the device interface, none on another.
    zk_layer(zk_script ${platform} display/script BELOW zk_device zk_unicode)
    if(EMSCRIPTEN)
        zk_layer(zk_web_display ${platform} display/web BELOW zk_device zk_unicode)
        set(displays zk_script zk_web_display)
    else()
        zk_layer(zk_terminal ${platform} display/terminal BELOW zk_device zk_unicode zk_loader)
        zk_layer(zk_desktop ${platform} display/desktop BELOW zk_device zk_unicode zk_loader
                 LIBS Threads::Threads)
        set(displays zk_script zk_terminal zk_desktop)
    endif()

    # The runtime: main, which reads the command line (or the page's wishes), picks a display and
    # calls WinMain.
    zk_layer(zk_runtime ${platform} runtime OBJECT BELOW ${displays})
    target_compile_definitions(zk_runtime PRIVATE ZELKOR_VERSION="${PROJECT_VERSION}")

    # Everything below the displays, with the script driver: what platform tests link.
    add_library(zk_platform INTERFACE)
    target_link_libraries(zk_platform INTERFACE zk_script)

    # The program: the frame, the calculators on it, the application on them. It includes the
    # platform's API headers only; the API's implementation comes after every layer of the program
    # on the link line.
    zk_layer(zk_frame ${program} frame BELOW zk_api)
    target_link_libraries(zk_frame PUBLIC $<LINK_ONLY:zk_platform>)
    zk_layer(zk_calculators ${program} calculators BELOW zk_frame)
    zk_layer(zk_app ${program} app BELOW zk_calculators)
    add_library(zk_program INTERFACE)
    target_link_libraries(zk_program INTERFACE zk_app zk_platform)
endfunction()

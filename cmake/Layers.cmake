# One static library per layer, linked only to the layers below it.
#
#   zk_layer(<target> <root> <folder> [OBJECT | HEADERS] [BELOW <layers>...]
#            [LIBS <libraries>...] [EXCLUDE <file names>...])
#
# A layer's files include headers by their path from <root> ("core/core.h"). Each layer's include
# directory is a folder of its own in the build tree that holds nothing but a link to <folder>,
# so a file sees the headers of its own layer and of the layers it links (BELOW, and theirs in
# turn), and an include of any other layer fails to build. LIBS are the outside libraries the
# layer links; a library that the layer opens at run time instead (dlopen) leaves LIBS for
# ${CMAKE_DL_LIBS}. OBJECT makes the layer an object library (the runtime, whose main goes into
# every executable that links it). HEADERS gives only the layer's headers to the layers above (a
# build that stands in for its sources elsewhere: the web build); EXCLUDE leaves the named files
# of the folder out.
function(zk_layer target root folder)
    cmake_parse_arguments(LAYER "OBJECT;HEADERS" "" "BELOW;LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    foreach(name ${LAYER_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/${name}$")
    endforeach()
    set(includeRoot ${CMAKE_BINARY_DIR}/layers/${target})
    set(link ${includeRoot}/${folder})
    if(NOT IS_SYMLINK ${link})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${root}/${folder} ${link} SYMBOLIC)
    endif()
    if(LAYER_HEADERS)
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${includeRoot})
        target_link_libraries(${target} INTERFACE ${LAYER_BELOW} ${LAYER_LIBS})
        return()
    endif()
    if(LAYER_OBJECT)
        add_library(${target} OBJECT ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${includeRoot})
    target_link_libraries(${target} PUBLIC ${LAYER_BELOW} ${LAYER_LIBS})
endfunction()

# The page: the program compiled to WebAssembly by emscripten, with the page's files around it, into
# one static folder (ZK_WEB_OUT). Configured by `make web` with emcmake on this same project; it
# takes the compiled resources, the glyph atlas and the icons from a native build (ZK_HOST_BUILD,
# target zk_web_host, cmake/WebHost.cmake).
#
# The layers are the native build's (cmake/Layers.cmake), with the browser's variants; the display
# is the page (platform/display/web), and the core's waits yield to the page's event loop
# (Asyncify).
if(NOT ZK_HOST_BUILD OR NOT ZK_WEB_OUT)
    message(FATAL_ERROR "ZK_HOST_BUILD and ZK_WEB_OUT must be given (see make web)")
endif()
add_compile_options(-Werror)

# The header-only libraries of the number rules ({fmt}, fast_float), taken from where Debian puts
# them without the rest of the machine's headers.
set(ZK_HEADER_ONLY ${CMAKE_BINARY_DIR}/header-only)
foreach(library fmt fast_float)
    set(header ${library}/format.h)
    if(library STREQUAL fast_float)
        set(header fast_float/fast_float.h)
    endif()
    find_path(ZK_${library}_DIR ${header} PATHS /usr/include NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(MAKE_DIRECTORY ${ZK_HEADER_ONLY})
    file(CREATE_LINK ${ZK_${library}_DIR}/${library} ${ZK_HEADER_ONLY}/${library} SYMBOLIC)
endforeach()

# The number rules' answers in WebAssembly, run by Node on the machine's files, for the comparison
# with the native build's (tests/web/number_agreement.py).
add_executable(number_agreement ${PROJECT_SOURCE_DIR}/tools/number_agreement/number_agreement.cpp
                                ${PROJECT_SOURCE_DIR}/program/frame/number_text.cpp)
target_include_directories(number_agreement PRIVATE ${PROJECT_SOURCE_DIR}/program)
target_include_directories(number_agreement SYSTEM PRIVATE ${ZK_HEADER_ONLY})
target_compile_options(number_agreement PRIVATE -O2)
target_link_options(number_agreement PRIVATE -O2 -sNODERAWFS -sENVIRONMENT=node -sEXIT_RUNTIME)
set_target_properties(number_agreement PROPERTIES SUFFIX ".js")

# Bulk memory: copies and fills become the memory.copy and memory.fill instructions instead of
# calls out to JavaScript (the screen's composition copies every window row by row).
add_compile_options(-O2 -mbulk-memory -msimd128)

zk_add_layers()
target_include_directories(zk_frame SYSTEM PUBLIC ${ZK_HEADER_ONLY})

add_executable(zelkor ${ZK_HOST_BUILD}/zelkor_res/zelkor_res.cpp
                      ${ZK_HOST_BUILD}/web-host/glyph_atlas.cpp)
target_link_libraries(zelkor PRIVATE zk_app zk_runtime)
# A pointer below 65536 is a resource or class number to the window system (MAKEINTRESOURCE), as
# on the handheld: the program's data is placed above it (WebAssembly would start at 1024).
target_link_options(zelkor PRIVATE
    -sGLOBAL_BASE=65536 -O2 -mbulk-memory -msimd128 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH
    -sTOTAL_STACK=1048576
    -sMODULARIZE -sEXPORT_NAME=ZelkorModule -sENVIRONMENT=worker -sEXIT_RUNTIME
    --extern-post-js ${PROJECT_SOURCE_DIR}/web/zelkor-worker.js
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    -sEXPORTED_RUNTIME_METHODS=[stringToUTF8,UTF8ToString,lengthBytesUTF8])
# zelkor.js runs as the page's worker: the program's thread (web/zelkor-worker.js) follows the glue.
set_target_properties(zelkor PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${ZK_WEB_OUT}
                      LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/zelkor-worker.js)

# The page, its script, the manifest and the icons, beside the module; then the service worker,
# which names the build they make and the hash of each (cmake/WebBuildId.cmake).
set(ZK_WEB_PAGE_FILES index.html zelkor-page.js zelkor-a11y.js manifest.webmanifest)
set(page_outputs "")
set(page_names zelkor.js zelkor.wasm)
foreach(name ${ZK_WEB_PAGE_FILES})
    add_custom_command(OUTPUT ${ZK_WEB_OUT}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${name}
                               ${ZK_WEB_OUT}/${name}
                       DEPENDS ${PROJECT_SOURCE_DIR}/web/${name} VERBATIM)
    list(APPEND page_outputs ${ZK_WEB_OUT}/${name})
    list(APPEND page_names ${name})
endforeach()
foreach(icon 192 512 maskable-192 maskable-480)
    add_custom_command(OUTPUT ${ZK_WEB_OUT}/icon-${icon}.png
                       COMMAND ${CMAKE_COMMAND} -E copy ${ZK_HOST_BUILD}/images/zelkor-${icon}.png
                               ${ZK_WEB_OUT}/icon-${icon}.png
                       DEPENDS ${ZK_HOST_BUILD}/images/zelkor-${icon}.png VERBATIM)
    list(APPEND page_outputs ${ZK_WEB_OUT}/icon-${icon}.png)
    list(APPEND page_names icon-${icon}.png)
endforeach()
list(JOIN page_names "," page_name_list)
add_custom_command(OUTPUT ${ZK_WEB_OUT}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js
                           -DOUTPUT=${ZK_WEB_OUT}/sw.js -DDIR=${ZK_WEB_OUT}
                           -DFILES=${page_name_list}
                           -P ${PROJECT_SOURCE_DIR}/cmake/WebBuildId.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js
                           ${PROJECT_SOURCE_DIR}/cmake/WebBuildId.cmake ${page_outputs} zelkor
                   VERBATIM)
add_custom_target(page ALL DEPENDS ${page_outputs} ${ZK_WEB_OUT}/sw.js)

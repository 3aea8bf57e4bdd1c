# Resource scripts are compiled by llvm-rc into a .res, which is embedded in a target as the
# module's resource data (the symbols zk_resource_data and zk_resource_size).
find_program(ZK_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
find_program(ZK_CLANG NAMES clang clang-14 REQUIRED)
# llvm-rc preprocesses the script by running a program named "clang", which it looks for beside
# itself and then on PATH. The real clang's own folder (on Debian /usr/lib/llvm-14/bin) always
# holds one by that name, even where only clang-14 is on PATH: it goes first on PATH.
get_filename_component(ZK_CLANG_REAL ${ZK_CLANG} REALPATH)
get_filename_component(ZK_CLANG_DIR ${ZK_CLANG_REAL} DIRECTORY)

# zk_add_resources(TARGET RC_FILE [DEPENDS files...] [INCLUDE_DIRS dirs...])
function(zk_add_resources target rc_file)
    cmake_parse_arguments(ARG "" "" "DEPENDS;INCLUDE_DIRS" ${ARGN})
    get_filename_component(rc_abs ${rc_file} ABSOLUTE)
    get_filename_component(rc_dir ${rc_abs} DIRECTORY)
    get_filename_component(rc_name ${rc_abs} NAME_WE)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_res)
    set(res ${out_dir}/${rc_name}.res)
    set(cpp ${out_dir}/${rc_name}_res.cpp)
    set(includes -I ${rc_dir} -I ${PROJECT_SOURCE_DIR}/platform/include -I ${out_dir})
    foreach(dir ${ARG_INCLUDE_DIRS})
        list(APPEND includes -I ${dir})
    endforeach()
    file(GLOB rc_parts CONFIGURE_DEPENDS ${rc_dir}/*.rc ${rc_dir}/*.h)
    # llvm-rc takes "/x" as well as "-x" for an option, so an input path such as "/check/a.rc"
    # would be read as the option /c: "--" ends the options before the path.
    add_custom_command(
        OUTPUT ${res}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${CMAKE_COMMAND} -E env "PATH=${ZK_CLANG_DIR}:$ENV{PATH}"
                ${ZK_LLVM_RC} ${includes} -FO ${res} -- ${rc_abs}
        DEPENDS ${rc_abs} ${rc_parts} ${ARG_DEPENDS}
                ${PROJECT_SOURCE_DIR}/platform/include/platform/resdefs.h
        COMMENT "Compiling resources ${rc_file}"
        VERBATIM)
    add_custom_command(
        OUTPUT ${cpp}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${res} -DOUTPUT=${cpp}
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        DEPENDS ${res} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        COMMENT "Embedding ${rc_name}.res"
        VERBATIM)
    target_sources(${target} PRIVATE ${cpp})
    if(TARGET zk_images)
        add_dependencies(${target} zk_images)
    endif()
endfunction()

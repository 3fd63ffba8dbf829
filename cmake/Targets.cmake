# The few shapes that a target has here. Sources are found by folder, so a new file needs no entry.

set(VV_PROGRAM_FOLDER "${CMAKE_BINARY_DIR}/bin")

# Adds every folder at or below `top` that has a CMakeLists.txt.
function(vv_add_folders top)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${top}/CMakeLists.txt")
    foreach(list IN LISTS lists)
        get_filename_component(folder "${list}" DIRECTORY)
        add_subdirectory("${folder}")
    endforeach()
endfunction()

# Links pkg-config packages to a target.
function(vv_link_packages target scope)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "${package}" id)
        if(NOT TARGET PkgConfig::${id})
            pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} ${scope} PkgConfig::${id})
    endforeach()
endfunction()

# vv_library([USES target...] [PRIVATE target...] [PACKAGES pkg-config-name...])
#
# Makes the current folder a library, named after its path below src/ ("platform_base"). Its headers are included by
# that path, and only by targets that use it: an include that points up the house does not compile.
function(vv_library)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE;PACKAGES" ${ARGN})
    file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" name "${path}")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${name} STATIC ${sources})

    set(root "${CMAKE_BINARY_DIR}/include/${name}")
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${path}" SYMBOLIC)
    target_include_directories(${name} PUBLIC "${root}")

    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    vv_link_packages(${name} PRIVATE ${arg_PACKAGES})
endfunction()

# vv_vectorize(file...): for row loops that are written for the vectoriser, which needs -O3 and may then work out both
# sides of a choice.
function(vv_vectorize)
    if(NOT VV_SANITIZE)
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-O3;-fno-trapping-math")
    endif()
endfunction()

# vv_program(name SOURCES file... [USES target...] [PACKAGES pkg-config-name...]): a program in the program folder.
function(vv_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;USES;PACKAGES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VV_PROGRAM_FOLDER}")
    target_link_libraries(${name} PRIVATE ${arg_USES})
    vv_link_packages(${name} PRIVATE ${arg_PACKAGES})
    add_dependencies(${name} program_files)
endfunction()

# vv_copy_files(name destination file...): a target that keeps copies of files of the current folder up to date.
function(vv_copy_files name destination)
    set(files ${ARGN})
    list(REMOVE_ITEM files CMakeLists.txt README.md)
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT "${destination}/${file}" DEPENDS "${file}" VERBATIM
            COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${destination}/${file}")
    endforeach()
    list(TRANSFORM files PREPEND "${destination}/")
    add_custom_target(${name} ALL DEPENDS ${files})
endfunction()

# Compiler and linker settings, the same for every target.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fno-semantic-interposition)
add_compile_definitions(QT_NO_KEYWORDS)
add_link_options(-Wl,--as-needed)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 reports overlaps and overflows inside std::string and std::vector that cannot happen.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(VV_SANITIZE)
    add_compile_options(-fsanitize=${VV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1
                        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_link_options(-fsanitize=${VV_SANITIZE})
endif()
if(VV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CMAKE_CXX_COMPILER_LAUNCHER ccache)
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER "")
endif()
find_program(VV_MOLD mold)
if(VV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# What a sanitizer is told in every program.
if(VV_SANITIZE MATCHES address)
    set(VV_SANITIZER_DEFAULTS LeakCheck.cpp)
elseif(VV_SANITIZE MATCHES thread)
    set(VV_SANITIZER_DEFAULTS RaceCheck.cpp)
endif()
if(VV_SANITIZER_DEFAULTS)
    add_library(sanitizer_defaults OBJECT "${CMAKE_CURRENT_LIST_DIR}/${VV_SANITIZER_DEFAULTS}")
    link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:sanitizer_defaults>>")
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg DBus Network)

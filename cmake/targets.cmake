# A target that exists only to precompile HEADERS for the targets that name it as their PCH.
function(korlith_precompiled name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(pch_${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(pch_${name} PUBLIC ${arg_LINKS})
    list(TRANSFORM arg_HEADERS REPLACE ".+" "<\\0>")
    target_precompile_headers(pch_${name} PRIVATE ${arg_HEADERS})
endfunction()

# Gives TARGET every source file in and below FOLDER, a precompiled header and its libraries.
function(korlith_sources target folder)
    cmake_parse_arguments(arg "" "PCH" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    target_precompile_headers(${target} REUSE_FROM pch_${arg_PCH})
endfunction()

# The library korlith_<last part of FOLDER>. It may use only the libraries declared before it.
function(korlith_library folder)
    cmake_path(GET folder FILENAME name)
    add_library(korlith_${name} STATIC)
    korlith_sources(korlith_${name} ${folder} ${ARGN})
    target_include_directories(korlith_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set_property(GLOBAL APPEND PROPERTY korlith_layers ${folder})
endfunction()

# Builds the files below FOLDER that match the patterns into TARGET, as ":/<path from FOLDER>".
function(korlith_resources target folder)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE patterns)
    file(GLOB files CONFIGURE_DEPENDS ${patterns})
    qt_add_resources(${target} ${target}_files PREFIX / BASE ${folder} FILES ${files})
endfunction()

# The layers as libraries, and what keeps them apart.
#
# Every header is named from the source root ("platform/ui/Text.h"), but no target gets the source
# root as an include path. Each layer gets an include root of its own in the build folder that
# holds one link, to its own folder, and include roots travel only along link dependencies. So a
# file sees its own layer and the layers it links (and what those link), and an include across
# any other arrow finds no file and fails to build. A library may name only libraries declared
# before it, so the layers cannot form a circle.

set(ZARVO_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(ZARVO_FACILITIES "")

# zarvo_layer(<target> <folder> [HEADERS_ONLY] [EXCLUDE <subfolder>] [DEPS <targets>...]
#             [LIBS <libraries>...])
# A static library of the folder's .cpp/.c files (main.cpp left out: that is a program's; so is
# the EXCLUDE subfolder), linking DEPS publicly and LIBS privately. HEADERS_ONLY gives only the
# include root, for a folder whose sources are compiled by a program of its own (tests,
# benchmarks).
function(zarvo_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "HEADERS_ONLY" "EXCLUDE" "DEPS;LIBS")
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${target} links ${dep}, which is not declared before it")
    endif()
  endforeach()

  set(root ${ZARVO_LAYER_ROOTS}/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

  set(sources "")
  if(NOT ARG_HEADERS_ONLY)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ARG_EXCLUDE)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${ARG_EXCLUDE}/")
    endif()
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_LIBS})
    if(TARGET zarvo_library_headers)
      add_dependencies(${target} zarvo_library_headers)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
  endif()
endfunction()

# zarvo_facility(<name> [DEPS <facility names>...] [LIBS <libraries>...]
#                [MODULE <subfolder> MODULE_LIBS <libraries>...])
# platform/<name> as the library zarvo_<name>, standing on the engine and on the facilities named.
# MODULE: platform/<name>/<subfolder> is left out of it and built as the loadable module
# zarvo_<name>_<subfolder>.so beside the programs, linking MODULE_LIBS, for the facility to load
# at first use (it finds the file name in ZARVO_MODULE_FILE): a run that never needs it never
# loads those libraries. The module sees the facility's headers but links none of our libraries.
function(zarvo_facility name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "MODULE" "DEPS;LIBS;MODULE_LIBS")
  set(deps zarvo_engine)
  foreach(dep IN LISTS ARG_DEPS)
    list(APPEND deps zarvo_${dep})
  endforeach()
  zarvo_layer(zarvo_${name} platform/${name} EXCLUDE "${ARG_MODULE}" DEPS ${deps} LIBS ${ARG_LIBS})
  if(ARG_MODULE)
    set(module zarvo_${name}_${ARG_MODULE})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS platform/${name}/${ARG_MODULE}/*.cpp)
    add_library(${module} MODULE ${sources})
    set_target_properties(${module} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                               CXX_VISIBILITY_PRESET hidden)
    target_include_directories(${module} PRIVATE
                               $<TARGET_PROPERTY:zarvo_${name},INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(${module} PRIVATE ${ARG_MODULE_LIBS})
    target_link_options(${module} PRIVATE -Wl,--no-undefined)
    target_compile_definitions(zarvo_${name} PRIVATE ZARVO_MODULE_FILE="${module}.so")
    # Whatever links the facility gets the module built too.
    add_dependencies(zarvo_${name} ${module})
  endif()
  set(ZARVO_FACILITIES ${ZARVO_FACILITIES} zarvo_${name} PARENT_SCOPE)
endfunction()

# Every folder under platform/ is the engine or a declared facility; otherwise its files would
# belong to no library.
function(zarvo_check_facilities)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/platform
       CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${folder} AND NOT TARGET zarvo_${folder})
      message(FATAL_ERROR "platform/${folder} is no library: add zarvo_facility(${folder} DEPS ... "
                          "LIBS ...) to CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Runs cmake/CheckLibraryHeaders.cmake before any layer compiles, again whenever a file it reads
# changes. Call it before the layers are declared.
function(zarvo_check_library_headers)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Scripts/*
       ${CMAKE_SOURCE_DIR}/screens/* ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/app/*.h)
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckLibraryHeaders.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/library-headers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${script} ${checked}
    COMMENT "Checking where library headers are included"
    VERBATIM)
  add_custom_target(zarvo_library_headers DEPENDS ${stamp})
endfunction()

# Tests that an include across a forbidden arrow fails to build: each probe is one file including
# `header`, compiled as a file of `layer` would be; the test builds it and expects the compiler
# not to find the header. The build runs inside this build folder, so the probes take turns.
function(zarvo_layer_probe name layer header)
  set(source ${CMAKE_BINARY_DIR}/layer-probes/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_probe_${name} PRIVATE ${layer})
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  string(REPLACE "." "\\." pattern "${header}: No such file or directory")
  set_tests_properties(layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}"
                       RESOURCE_LOCK zarvo_build_folder LABELS unit)
endfunction()

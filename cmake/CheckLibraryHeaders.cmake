# Fails when a library header (cairo, SDL, curl, ...) is included where it must not be. A library
# stays inside the .cpp files of the facility (or host) that wraps it: the components (Scripts/,
# screens/) and the headers of platform/ and app/ include standard C++ headers only, so no
# library type leaks into what another layer sees.
#
# cmake -DROOT=<source root> [-DSTAMP=<file touched when all is well>] -P CheckLibraryHeaders.cmake

if(NOT ROOT)
  message(FATAL_ERROR "CheckLibraryHeaders: -DROOT=<source root> is missing")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/Scripts/*.h ${ROOT}/Scripts/*.cpp
     ${ROOT}/Scripts/*.c ${ROOT}/screens/*.h ${ROOT}/screens/*.cpp ${ROOT}/screens/*.c
     ${ROOT}/platform/*.h ${ROOT}/app/*.h)
list(SORT files)

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^<]*<([^>]*)>.*$" "\\1" header "${line}")
    # The standard C++ headers are the ones named without a folder or an extension.
    if(NOT header MATCHES "^[a-z_0-9]+$")
      string(APPEND faults "\n  ${file}: <${header}>")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR
    "Library headers outside the .cpp files of the facility or host that wraps them:${faults}\n"
    "Components and headers include standard C++ headers only; wrap the library in a facility "
    "under platform/ and include it from that facility's .cpp.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

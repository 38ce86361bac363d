# cmake -DNOTICES=<file> -P notices_check.cmake
# NOTICES says it carries every licence text it refers to. Its references are the paths of those
# texts on a Debian system, so each text must stand in it word for word as this system holds it.
file(READ "${NOTICES}" notices)
string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" references
       "${notices}")
list(REMOVE_DUPLICATES references)
set(missing "")
foreach(reference IN LISTS references)
  if(NOT EXISTS "${reference}")
    list(APPEND missing "${reference} (no such text on this system)")
    continue()
  endif()
  # A path such as .../GPL names the text of another file; reading follows it there.
  file(READ "${reference}" text)
  string(REGEX REPLACE "^\n+" "" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(FIND "${notices}" "${text}" at)
  if(at EQUAL -1)
    list(APPEND missing "${reference}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "NOTICES refers to licence texts it does not carry:\n  ${missing}")
endif()
list(LENGTH references count)
message(STATUS "NOTICES carries the ${count} licence texts it refers to")

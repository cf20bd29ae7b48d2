# The floors of src/, lowest first. An #include may reach a folder on a lower floor, or another
# folder on the same floor, never a higher one and never in a cycle. This list is the one
# statement of the order; the README's layout table follows it.
#
#   cmake -DSRC=<path to src> -P tools/check-floors.cmake
set(FLOORS
  store
  common
  "print|address"
  masters
  "documents|shipping|payments|reports|import|upkeep"
  orders
  "app|tools")

cmake_minimum_required(VERSION 3.21)

if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<path to src> -P check-floors.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(_i 0)
foreach(_level IN LISTS FLOORS)
  string(REPLACE "|" ";" _dirs "${_level}")
  foreach(_d IN LISTS _dirs)
    set(FLOOR_${_d} ${_i})
    list(APPEND _known ${_d})
  endforeach()
  math(EXPR _i "${_i} + 1")
endforeach()

file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(_errors "")
foreach(_f IN LISTS _files)
  string(REGEX MATCH "^[^/]+" _from "${_f}")
  if(NOT DEFINED FLOOR_${_from})
    list(APPEND _errors "${_f}: folder '${_from}' is on no floor")
    continue()
  endif()
  file(STRINGS ${SRC}/${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(_l IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*$" "\\1" _to "${_l}")
    if(_to STREQUAL _from)
      continue()
    endif()
    if(NOT DEFINED FLOOR_${_to})
      continue() # not one of ours (a generated or system header)
    endif()
    if(FLOOR_${_to} GREATER FLOOR_${_from})
      string(STRIP "${_l}" _l)
      list(APPEND _errors "${_f}: ${_l} climbs from ${_from} up to ${_to}")
    elseif(FLOOR_${_to} EQUAL FLOOR_${_from})
      list(APPEND OUT_${_from} ${_to})
    endif()
  endforeach()
endforeach()

# Same-floor folders must not reach themselves through one another.
foreach(_d IN LISTS _known)
  set(_reach ${OUT_${_d}})
  if(_reach)
    list(REMOVE_DUPLICATES _reach)
  endif()
  set(_changed TRUE)
  while(_changed)
    set(_changed FALSE)
    foreach(_r IN LISTS _reach)
      foreach(_n IN LISTS OUT_${_r})
        if(NOT _n IN_LIST _reach)
          list(APPEND _reach ${_n})
          set(_changed TRUE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(_d IN_LIST _reach)
    list(APPEND _errors "${_d} includes itself through another folder of its floor (${_reach})")
  endif()
endforeach()

if(_errors)
  list(LENGTH _errors _n)
  string(REPLACE ";" "\n" _text "${_errors}")
  message(FATAL_ERROR "${_n} include(s) break the floors:\n${_text}")
endif()
message(STATUS "floors kept")

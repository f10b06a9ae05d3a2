# Reads every #include "..." of the project's sources and fails on an include that the
# layering forbids: dependencies point one way, and the screen folders stand side by side.
#   cmake -DROOT=<source dir> -P layering.cmake

cmake_minimum_required(VERSION 3.25)

set(game_folders foundation protocol platform client ui shell contest collection social game app testkit assets)
set(screen_folders shell contest collection social)

# forbidden_<folder>: the top folders its files may not include.
set(forbidden_torvinet ${game_folders} engine)
set(forbidden_engine ${game_folders} torvinet)
set(forbidden_platform client ui ${screen_folders} game app)
set(forbidden_client ui ${screen_folders} game app)
set(forbidden_ui ${screen_folders} game app)
foreach(folder ${screen_folders})
  set(siblings ${screen_folders})
  list(REMOVE_ITEM siblings ${folder})
  set(forbidden_${folder} ${siblings} game app)
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.hpp ${ROOT}/*.cpp ${ROOT}/*.h ${ROOT}/*.cc)
set(violations "")
foreach(source ${sources})
  if(source MATCHES "^build")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED forbidden_${folder})
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(target IN_LIST forbidden_${folder})
      string(APPEND violations "  ${source}: ${folder}/ may not include \"${included}\"\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes across the layering:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} files, no forbidden include")

# Fails when a source in a lower folder includes a header of a higher one,
# listing every offending line. Run as: cmake -DSOURCE_DIR=<root> -P this file.
#
# The folders rank from the bottom up; a file may include headers of its own
# rank and below. Folders not named here are neither checked nor guarded.

cmake_minimum_required(VERSION 3.25)

set(LAYER_RANKS
  platform 0
  core 1
  entities 2
  civil 3
  canvas 4
  commands 5
  exchange 5
  znml 5
  ui 6)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Pass -DSOURCE_DIR=<source root>.")
endif()

function(layer_rank folder out)
  list(FIND LAYER_RANKS ${folder} index)
  if(index EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR rank_index "${index} + 1")
    list(GET LAYER_RANKS ${rank_index} rank)
    set(${out} ${rank} PARENT_SCOPE)
  endif()
endfunction()

set(offences)
list(LENGTH LAYER_RANKS pair_count)
math(EXPR last_pair "${pair_count} - 1")
foreach(index RANGE 0 ${last_pair} 2)
  list(GET LAYER_RANKS ${index} folder)
  math(EXPR rank_index "${index} + 1")
  list(GET LAYER_RANKS ${rank_index} own_rank)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"(([a-z_]+)/[^\"]*)\"")
        continue()
      endif()
      set(header ${CMAKE_MATCH_1})
      layer_rank(${CMAKE_MATCH_2} included_rank)
      if(included_rank STREQUAL "" OR included_rank LESS_EQUAL own_rank)
        continue()
      endif()
      list(APPEND offences "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(LENGTH offences count)
  list(JOIN offences "\n  " listing)
  message(FATAL_ERROR "${count} includes break the layering:\n  ${listing}")
endif()

# Checks the folders' include edges: each folder of the shipped code is a
# floor and includes only the floors it stands on. Run as
#   cmake -DSOURCE_DIR=<root> -P include_layers.cmake
# Prints each offending include and fails when there is one.
#
# Besides the floors:
# - above platform/, an area is reached through the headers in its own
#   folder (platform/<area>/<name>.h) or the Windows-named headers beside
#   them, never deeper: the sdl/ and headless/ back ends and anything else
#   below an area stay inside platform/. Only the platform's own tests reach
#   into them (tests/platform/headless_backends.h is the one door for the
#   other tests);
# - game/ reaches files through sdk/file, not through platform/files/;
# - platform/test_support/ is linked by tests, tools and benchmarks only, so
#   no shipped floor includes it.
cmake_minimum_required(VERSION 3.25)

# "<path prefix>|<floor>", the first match naming a source's floor. Sources
# of no floor (tests, tools, benchmarks, fuzz targets) may include any floor.
set(floors
  "platform/test_support/|test_support"
  "platform/|platform"
  "sdk/|sdk"
  "game/rules/|rules"
  "game/render/|render"
  "game/frame/|frame"
  "game/widgets/|widgets"
  "game/table/panels/|panels"
  "game/table/hand/|hand"
  "game/scenes/|scenes"
  "game/main.cpp|program"
  "net/|net"
  "data/|data")

# The floors each floor may include, its own among them. The game stacks
# rules, render, frame, widgets, panels, hand, scenes; the online library
# stands beside it on the rules; the program holds both.
set(reach_platform platform)
set(reach_test_support platform test_support)
set(reach_sdk platform sdk)
set(reach_rules sdk rules)
set(reach_render platform sdk rules render)
set(reach_frame ${reach_render} frame)
set(reach_widgets ${reach_frame} widgets)
set(reach_panels ${reach_widgets} panels)
set(reach_hand ${reach_panels} hand)
set(reach_scenes ${reach_hand} scenes)
set(reach_program ${reach_scenes} net program)
set(reach_net platform sdk rules net)
set(reach_data platform sdk rules render data)

function(floor_of path result)
  set(found "")
  foreach(entry ${floors})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 prefix)
    list(GET parts 1 floor)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      set(found ${floor})
      break()
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(sources)
foreach(top platform sdk game net data tools tests bench fuzz)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.hpp ${SOURCE_DIR}/${top}/*.c
    ${SOURCE_DIR}/${top}/*.cc ${SOURCE_DIR}/${top}/*.cpp)
  list(APPEND sources ${found})
endforeach()

set(faults 0)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  floor_of(${source} source_floor)
  foreach(line ${includes})
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    set(fault "")
    floor_of(${header} header_floor)
    if(source_floor AND header_floor AND NOT header_floor IN_LIST reach_${source_floor})
      set(fault "the ${source_floor} floor does not stand on the ${header_floor} floor")
    elseif(header MATCHES "^platform/[^/]+/[^/]+/" AND NOT source MATCHES "^(platform|tests/platform)/")
      set(fault "a platform back end or area internal, above platform/")
    elseif(header MATCHES "^platform/files/" AND source MATCHES "^game/")
      set(fault "game code reaches files through sdk/file")
    endif()
    if(fault)
      message("${source}: ${line}  (${fault})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the folder layers")
endif()

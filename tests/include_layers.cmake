# Checks the folders' include edges: each folder of the shipped code is a
# floor and includes only the floors it stands on. Run as
#   cmake -DSOURCE_DIR=<root> -P include_layers.cmake
# Prints each offending include and fails when there is one.
#
# An include is followed as the compiler follows it: "..." first from the
# including file's folder, then, as <...>, from the root of the tree, the one
# include folder the build gives the tree's own code; ".." steps count. An
# include that names no file of the tree is a standard or system header
# (only_platform_includes_system_headers.cmake checks those).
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

# Each floor is a folder, given as the floors it may include, its own among
# them. A floor holds the files of its folder and of its sub-folders that are
# no floor of their own, but the root folders in `shallow` hold only the files
# directly in them. A source in platform/, sdk/, game/, net/, data/ or
# program/ that lies on no floor is a fault; the other sources (tests, tools,
# benchmarks, fuzz targets) may include any floor, and no shipped source may
# include one of theirs.
set(shipped platform sdk game net data program)
set(unshipped tests tools bench fuzz)
set(shallow platform net)

# The platform: its root holds the Windows-named headers, the bottom floor.
# Paths and the network-statistics module stand on them, the kernel on those
# (LoadLibrary hands out that module), every other area on the kernel. An
# area's sdl/ and headless/ back ends lie on the area's floor: the area picks
# one and each implements the area's interface, so the edges between those
# folders run both ways.
set(reach_platform platform)
set(reach_platform/files ${reach_platform} platform/files)
set(reach_platform/snmp ${reach_platform} platform/snmp)
set(reach_platform/kernel ${reach_platform/files} ${reach_platform/snmp} platform/kernel)
foreach(area sdl net process inet input gdi)
  set(reach_platform/${area} ${reach_platform/kernel} platform/${area})
endforeach()
set(reach_platform/image ${reach_platform/gdi} platform/image)
# The window layer keeps the keyboard state as key events arrive; DirectInput
# reads that state and asks the window layer whether the process has the focus.
set(reach_platform/window ${reach_platform/gdi} ${reach_platform/input} ${reach_platform/sdl} platform/window)
set(reach_platform/direct_input ${reach_platform/window} platform/direct_input)
set(reach_platform/display ${reach_platform/window} platform/display)
set(reach_platform/shell ${reach_platform/window} platform/shell)
set(reach_platform/audio ${reach_platform/sdl} platform/audio)
set(reach_platform/midi ${reach_platform/audio} platform/midi)
set(platform_floors
  ${reach_platform/image} ${reach_platform/direct_input} ${reach_platform/display}
  ${reach_platform/shell} ${reach_platform/midi} ${reach_platform/net} ${reach_platform/process}
  ${reach_platform/inet})
list(REMOVE_DUPLICATES platform_floors)
set(reach_platform/test_support ${platform_floors} platform/test_support)

# The SDK stands on the whole platform: its core at the bottom, files on the
# core, input, sound and drawing on files; the pixel workers on the drawing
# base and the planes on the workers.
set(reach_sdk/core ${platform_floors} sdk/core)
set(reach_sdk/misc ${reach_sdk/core} sdk/misc)
set(reach_sdk/file ${reach_sdk/core} sdk/file)
set(reach_sdk/input ${reach_sdk/file} sdk/input)
set(reach_sdk/sound ${reach_sdk/file} sdk/sound)
set(reach_sdk/draw ${reach_sdk/file} sdk/draw)
set(reach_sdk/draw/effects ${reach_sdk/draw} sdk/draw/effects)
set(reach_sdk/draw/planes ${reach_sdk/draw/effects} sdk/draw/planes)
set(sdk_floors ${reach_sdk/misc} ${reach_sdk/input} ${reach_sdk/sound} ${reach_sdk/draw/planes})
list(REMOVE_DUPLICATES sdk_floors)
list(REMOVE_ITEM sdk_floors ${platform_floors})

# The game stacks rules (on the SDK alone), render, frame, widgets, panels,
# hand, scenes; the online library stands beside it on the rules, its base
# below the transport (wininternet/) and the local proxy program on top; the
# program (program/) stands on both: it runs the game and shuts the online
# library down.
set(reach_game/rules ${sdk_floors} game/rules)
set(reach_game/render ${platform_floors} ${reach_game/rules} game/render)
set(reach_game/frame ${reach_game/render} game/frame)
set(reach_game/widgets ${reach_game/frame} game/widgets)
set(reach_game/table/panels ${reach_game/widgets} game/table/panels)
set(reach_game/table/hand ${reach_game/table/panels} game/table/hand)
set(reach_game/scenes ${reach_game/table/hand} game/scenes)
set(reach_net ${platform_floors} ${reach_game/rules} net)
set(reach_net/wininternet ${reach_net} net/wininternet)
set(reach_net/proxy ${reach_net/wininternet} net/proxy)
set(reach_data ${reach_game/render} data)
set(reach_program ${reach_game/scenes} ${reach_net/wininternet} program)

# The floor of a source or header (a path from the root), empty for none.
function(floor_of path result)
  get_filename_component(folder ${path} DIRECTORY)
  set(own_folder ${folder})
  set(found "")
  while(folder)
    if(DEFINED reach_${folder})
      if(folder STREQUAL own_folder OR NOT folder IN_LIST shallow)
        set(found ${folder})
      endif()
      break()
    endif()
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# The file of the tree that an include names, as a path from the root; empty
# for a standard or system header. The file system follows each ".." as the
# compiler does, so a path through a folder that does not exist names nothing.
function(resolve_include source delimiter header result)
  set(candidates ${header})
  if(delimiter STREQUAL "\"")
    get_filename_component(folder ${source} DIRECTORY)
    list(PREPEND candidates ${folder}/${header})
  endif()
  set(found "")
  foreach(candidate ${candidates})
    if(EXISTS ${SOURCE_DIR}/${candidate} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${candidate})
      cmake_path(NORMAL_PATH candidate)
      if(NOT candidate MATCHES "^\\.\\./")
        set(found ${candidate})
      endif()
      break()
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(sources)
foreach(top ${shipped} ${unshipped})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.hpp ${SOURCE_DIR}/${top}/*.c
    ${SOURCE_DIR}/${top}/*.cc ${SOURCE_DIR}/${top}/*.cpp)
  list(APPEND sources ${found})
endforeach()

set(faults 0)
foreach(source ${sources})
  floor_of(${source} source_floor)
  string(REGEX MATCH "^[^/]+" top ${source})
  if(NOT source_floor AND top IN_LIST shipped)
    message("${source}: lies on no floor (give its folder one in tests/include_layers.cmake)")
    math(EXPR faults "${faults} + 1")
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    resolve_include(${source} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} header)
    if(NOT header)
      continue()
    endif()
    set(fault "")
    floor_of(${header} header_floor)
    string(REGEX MATCH "^[^/]+" header_top ${header})
    if(top IN_LIST shipped AND header_top IN_LIST unshipped)
      set(fault "shipped code includes ${header_top}/, which is not shipped")
    elseif(source_floor AND header_floor AND NOT header_floor IN_LIST reach_${source_floor})
      set(fault "the ${source_floor} floor does not stand on the ${header_floor} floor")
    elseif(header MATCHES "^platform/[^/]+/[^/]+/" AND NOT source MATCHES "^(platform|tests/platform)/")
      set(fault "a platform back end or area internal, above platform/")
    elseif(header MATCHES "^platform/files/" AND source MATCHES "^game/")
      set(fault "game code reaches files through sdk/file")
    endif()
    if(fault)
      message("${source}: ${line}  (${header}: ${fault})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) against the folder layers")
endif()

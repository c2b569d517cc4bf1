# Checks that only platform/ includes system headers (SDL, POSIX, FreeType,
# ...): every other source includes the C++ standard library in angle
# brackets and the tree's own headers in quotes. Run as
#   cmake -DSOURCE_DIR=<root> -P only_platform_includes_system_headers.cmake
# Prints each offending line and fails when there is one.
cmake_minimum_required(VERSION 3.25)

# The C++20 standard library, without the deprecated C names (<stdlib.h>
# and the like: <cstdlib> says the same).
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)

# Outside headers that a folder may include, as "<path regex>|<header>":
# the test and benchmark frameworks, zlib (the system's own dependency, as
# libpng will be), the outside implementation that benchmarks compare
# against, and test support that needs the operating system itself (the
# atomic writer's test makes a named pipe).
set(allowed
  "^tests/|gtest/gtest.h"
  "^tests/|gmock/gmock.h"
  "^bench/|benchmark/benchmark.h"
  "^bench/|pixman.h"
  "^bench/|ft2build.h"
  "^bench/|fontconfig/fontconfig.h"
  "^bench/|png.h"
  "^sdk/file/zlib_buffer\\.cpp$|zlib.h"
  "^tests/sdk/file/kanji_code_test\\.cpp$|iconv.h"
  "^tests/sdk/file/atomic_file_test\\.cpp$|sys/stat.h"
  "^tests/sdk/draw/effects/fenced_memory\\.cpp$|sys/mman.h"
  "^tests/sdk/draw/effects/fenced_memory\\.cpp$|unistd.h")

# Every top-level folder but the platform layer, build output and hidden
# ones; then everything in them but the platform layer's own tests.
file(GLOB top_folders RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES true ${SOURCE_DIR}/*)
list(FILTER top_folders EXCLUDE REGEX "^(platform|build.*|\\..*)$")
set(sources)
foreach(top ${top_folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/${top})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
      ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.hpp ${SOURCE_DIR}/${top}/*.c
      ${SOURCE_DIR}/${top}/*.cc ${SOURCE_DIR}/${top}/*.cpp)
    list(APPEND sources ${found})
  endif()
endforeach()
list(FILTER sources EXCLUDE REGEX "^tests/platform/")

set(faults 0)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  get_filename_component(folder ${source} DIRECTORY)
  foreach(line ${includes})
    if(line MATCHES "<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(header IN_LIST standard_headers)
        continue()
      endif()
      set(permitted FALSE)
      foreach(entry ${allowed})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 path_pattern)
        list(GET parts 1 allowed_header)
        if(source MATCHES "${path_pattern}" AND header STREQUAL allowed_header)
          set(permitted TRUE)
        endif()
      endforeach()
      if(permitted)
        continue()
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      # A quoted header must be one of the tree's own files.
      set(header ${CMAKE_MATCH_1})
      if(EXISTS ${SOURCE_DIR}/${header} OR EXISTS ${SOURCE_DIR}/${folder}/${header})
        continue()
      endif()
    endif()
    message("${source}: ${line}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} system or outside header(s) included above platform/")
endif()

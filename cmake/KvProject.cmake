# Project-wide compile settings and the helpers every folder uses.

# Every narrow literal is Shift_JIS inside the program; sources stay UTF-8.
# -Wformat-security: a text that is not a literal never serves as a format.
add_compile_options(
  -Wall -Wextra -Wformat-security
  "$<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>"
  "$<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP932>")
if(KV_WERROR)
  add_compile_options(-Werror)
endif()
if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The sanitizer builds compile at -O1, which runs the suite fast enough and
# keeps stacks whole, with line tables only (-g1): reports still name file and
# line, and full debug information would add about a third to their compile.
if(KV_SANITIZE OR KV_TSAN)
  add_compile_options(-O1 -g1)
endif()

# kv_library(<target> <source>...): one library per subsystem folder. A folder
# with no sources yet becomes an interface library so dependents still link.
function(kv_library target)
  set(sources ${ARGN})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# kv_link(<target> <dependency>...): links whether the target is a static or
# an interface library.
function(kv_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# Makes the data set twice into two fresh folders and fails unless every
# file of the two is byte for byte the same.
#   cmake -DTOOL=<kv_data> -DFACES=<dir> -DVOICES=<dir> -DTEXTS=<dir> -DOUT=<dir> -DDIFF=<diff>
#         -P build_twice.cmake
file(REMOVE_RECURSE ${OUT})
foreach(run a b)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KV_PLATFORM=headless ${TOOL} build ${OUT}/${run}/work ${OUT}/${run}/game
            ${FACES} ${VOICES} ${TEXTS}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "data run ${run} failed: ${result}")
  endif()
endforeach()
file(GLOB_RECURSE files RELATIVE ${OUT}/a ${OUT}/a/*)
list(LENGTH files count)
if(count LESS 400)
  message(FATAL_ERROR "only ${count} files made")
endif()
execute_process(COMMAND ${DIFF} -r -q ${OUT}/a ${OUT}/b RESULT_VARIABLE same OUTPUT_VARIABLE differences)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the two runs differ:\n${differences}")
endif()
file(REMOVE_RECURSE ${OUT})
message(STATUS "${count} files, identical in both runs")

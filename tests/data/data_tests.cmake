# The data set's tests: the suite reads the built set through the game's
# loaders; two scripts make the set twice and compare the bytes, and measure
# every sound with sox.
kv_test_suite(data_tests LIBS kv_data_art kv_frame DIRS data)
if(TARGET data_tests)
  add_dependencies(data_tests kv_data_set)
  target_compile_definitions(data_tests PRIVATE KV_GAME_FOLDER="${KV_GAME_FOLDER}"
                                                KV_STARTUP_PICTURE="${KV_STARTUP_PICTURE}")
  find_program(KV_SOX sox REQUIRED)
  add_test(NAME data_sounds_measured
    COMMAND ${CMAKE_COMMAND} -DSOX=${KV_SOX} -DFOLDER=${KV_DATA_WORK}/audio/se
            -P ${CMAKE_CURRENT_SOURCE_DIR}/data/measure_sounds.cmake)
  # The sanitizer builds reuse another build's set and have no inputs to make it.
  if(KV_DATA_FACES)
    find_program(KV_DIFF diff REQUIRED)
    add_test(NAME data_set_built_twice
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:kv_data> -DFACES=${KV_DATA_FACES}
              -DVOICES=${KV_DATA_VOICES} -DTEXTS=${PROJECT_SOURCE_DIR}/data/texts
              -DOUT=${CMAKE_CURRENT_BINARY_DIR}/data_twice -DDIFF=${KV_DIFF} -P ${CMAKE_CURRENT_SOURCE_DIR}/data/build_twice.cmake)
  endif()
endif()

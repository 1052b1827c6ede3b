# `zephyra generate ACTIVITY --steps --out OUT`: the files are written, and the answer key read
# back agrees in every problem and every step ("Answer key checked: 8 of 8, steps 24 of 24").
# Run with -DZEPHYRA=... -DACTIVITY=... -DOUT=... (its extension chooses the format).
execute_process(
  COMMAND ${ZEPHYRA} generate ${ACTIVITY} --count 8 --skills add-subtract,multiply-divide,distributive
    --seed 42 --steps --out ${OUT}
  OUTPUT_VARIABLE said ERROR_VARIABLE complained RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${said}${complained}")
endif()
if(NOT said MATCHES "Answer key checked: ([0-9]+) of ([0-9]+), steps ([0-9]+) of ([0-9]+)\n")
  message(FATAL_ERROR "no steps checked: ${said}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR NOT CMAKE_MATCH_3 EQUAL CMAKE_MATCH_4 OR CMAKE_MATCH_3 EQUAL 0)
  message(FATAL_ERROR "not every step agrees: ${said}")
endif()
get_filename_component(folder ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME_WLE)
get_filename_component(extension ${OUT} LAST_EXT)
if(NOT EXISTS ${OUT} OR NOT EXISTS "${folder}/${name}(Answer Key)${extension}")
  message(FATAL_ERROR "the files were not written: ${said}")
endif()

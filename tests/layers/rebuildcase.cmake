# cmake -P script: compile one case target again and pass its output on.
file(TOUCH ${SOURCE})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

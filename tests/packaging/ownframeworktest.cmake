# cmake -P script: configure and build the converter with its own framework, then run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DQT_MAJOR=${QT_MAJOR} -DKVPROFILE_SOURCE=${KVPROFILE_SOURCE}
        -DFRAMEWORK_LIBRARY=${FRAMEWORK_LIBRARY} "-DFRAMEWORK_INCLUDES=${FRAMEWORK_INCLUDES}"
        "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}" "-DCMAKE_SHARED_LINKER_FLAGS=${flags}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configure failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target converter -j4
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "build failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/converter RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "own framework ok, zoom 1.25")
    message(FATAL_ERROR "converter failed (${rc}): ${out}\n${err}")
endif()

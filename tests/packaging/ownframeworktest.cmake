# cmake -P script: configure and build the converter with its own framework, then run it.
# With FRAMEWORK_SOURCE_DIR the framework is a target of the converter's project; the whole
# project is then also installed, and a host built against that install must run.
file(REMOVE_RECURSE ${WORK_DIR})
set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
set(build ${WORK_DIR}/build)
function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(configure ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${build}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DQT_MAJOR=${QT_MAJOR} -DKVPROFILE_SOURCE=${KVPROFILE_SOURCE}
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}" "-DCMAKE_SHARED_LINKER_FLAGS=${flags}")
if(FRAMEWORK_SOURCE_DIR)
    run_step("configure" ${configure} -DFRAMEWORK_SOURCE_DIR=${FRAMEWORK_SOURCE_DIR})
else()
    # Called directly: run_step's ARGN would split the include list.
    execute_process(COMMAND ${configure} -DFRAMEWORK_LIBRARY=${FRAMEWORK_LIBRARY} "-DFRAMEWORK_INCLUDES=${FRAMEWORK_INCLUDES}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "configure failed (${rc}):\n${out}\n${err}")
    endif()
endif()
if(FRAMEWORK_SOURCE_DIR)
    run_step("build" ${CMAKE_COMMAND} --build ${build} -j4)
else()
    run_step("build" ${CMAKE_COMMAND} --build ${build} --target converter -j4)
endif()
run_step("run converter" ${build}/converter)
if(NOT step_output MATCHES "own framework ok, zoom 1.25")
    message(FATAL_ERROR "converter printed: ${step_output}")
endif()
if(NOT FRAMEWORK_SOURCE_DIR)
    return()
endif()

set(prefix ${WORK_DIR}/prefix)
run_step("install" ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
run_step("configure a host against the install" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DEXPECTED_QT_MAJOR=${QT_MAJOR} "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("build the host" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run_step("run the host" ${WORK_DIR}/consumer/kvprofile-consumer)
if(NOT step_output MATCHES "consumer ok")
    message(FATAL_ERROR "the host built against the install printed: ${step_output}")
endif()

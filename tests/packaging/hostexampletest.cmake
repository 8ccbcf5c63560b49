# cmake -P script: install, build the host example against the install, run it offscreen.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run_step("configure the example" ${CMAKE_COMMAND} -S ${DRIVER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DEXAMPLE_DIR=${EXAMPLE_DIR} -DSUPPORT_DIR=${SUPPORT_DIR}
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("build the example" ${CMAKE_COMMAND} --build ${WORK_DIR}/build -j4)
run_step("example --help" ${WORK_DIR}/build/example/kvprofile-host --help)
run_step("run the example" ${WORK_DIR}/build/hostexample-run)
if(NOT step_output MATCHES "host example ok")
    message(FATAL_ERROR "the example printed: ${step_output}")
endif()
message(STATUS "${step_output}")

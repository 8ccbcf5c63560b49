# cmake -P script: install, configure the consumer, build it, run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(f include/kvprofile/kvprofilemodel.h include/kvprofile/kvprofile_export.h include/kvprofile/hxresourcemgr.h
        include/kvprofile/kvprofilebox.h include/kvprofile/kvprofileview.h)
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "missing installed file ${f}")
    endif()
endforeach()
# Only what hosts use is installed: no private helper, no class of the library's own.
file(GLOB _private RELATIVE ${prefix}/include/kvprofile ${prefix}/include/kvprofile/*_p.h)
foreach(f ${_private} kvprofiledatabase.h kvprofileitemdelegate.h kvprofileitemmodel.h)
    if(EXISTS ${prefix}/include/kvprofile/${f})
        message(FATAL_ERROR "internal header installed: ${f}")
    endif()
endforeach()

set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
run_step("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DEXPECTED_QT_MAJOR=${QT_MAJOR} -DKVPROFILE_HEADER_DIR=${prefix}/include/kvprofile "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run_step("run consumer" ${WORK_DIR}/build/kvprofile-consumer)
if(NOT step_output MATCHES "consumer ok")
    message(FATAL_ERROR "consumer printed: ${step_output}")
endif()
message(STATUS "${step_output}")

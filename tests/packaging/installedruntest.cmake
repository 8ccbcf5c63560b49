# cmake -P script: install into a scratch prefix, then start the installed programs with
# no library path and no display, as a user who unpacked the install anywhere would.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(bare_env ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM)

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run_step("installed kvprofile --help" ${bare_env} ${prefix}/bin/kvprofile${PROGRAM_SUFFIX} --help)
if(NOT step_output MATCHES "build-db")
    message(FATAL_ERROR "kvprofile --help printed: ${step_output}")
endif()
# build-db runs the installed schema when it is given none.
if(NOT EXISTS ${prefix}/share/${PACKAGE}/schema.sql)
    message(FATAL_ERROR "no schema installed in ${prefix}/share/${PACKAGE}")
endif()
file(WRITE ${WORK_DIR}/groups.xml "<G><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"All Profiles\"/></ProfileGroup></G>")
file(WRITE ${WORK_DIR}/profiles.xml "<P><Profile><Groups value=\"1\"/><ProfileName value=\"P\"/></Profile></P>")
run_step("installed kvprofile build-db without --schema" ${bare_env} ${prefix}/bin/kvprofile${PROGRAM_SUFFIX} build-db
         ${WORK_DIR}/out.db --groups ${WORK_DIR}/groups.xml --profiles ${WORK_DIR}/profiles.xml)
if(NOT step_output MATCHES "1 groups, 1 profiles")
    message(FATAL_ERROR "kvprofile build-db printed: ${step_output}")
endif()
if(EXISTS ${prefix}/bin/kvprofile-demo${PROGRAM_SUFFIX})
    run_step("installed kvprofile-demo --help" ${bare_env} ${prefix}/bin/kvprofile-demo${PROGRAM_SUFFIX} --help)
    if(NOT step_output MATCHES "--screenshot")
        message(FATAL_ERROR "kvprofile-demo --help printed: ${step_output}")
    endif()
endif()

# The library itself, loaded by path: its dependency on the host framework library must
# resolve through its own run path, not through a program that happens to link both.
set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
run_step("build the load probe" ${CXX_COMPILER} ${flags} ${PROBE_SOURCE} -o ${WORK_DIR}/loadprobe -ldl)
file(GLOB libraries ${prefix}/${LIBDIR}/lib${PACKAGE}.so)
if(NOT libraries)
    message(FATAL_ERROR "no lib${PACKAGE}.so installed in ${prefix}/${LIBDIR}")
endif()
set(probe_env ${bare_env})
if(SANITIZE)
    # The probe is the program here; leaks of Qt's plugin loading are not the library's.
    list(APPEND probe_env ASAN_OPTIONS=detect_leaks=0)
endif()
run_step("load the installed library" ${probe_env} ${WORK_DIR}/loadprobe ${libraries})
message(STATUS "installed programs and library start from ${prefix}")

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
set(headers ${prefix}/include/KvProfile${QT_MAJOR}/kvprofile)
set(host_headers ${prefix}/include/KvProfile${QT_MAJOR}/kvprofilehost)
foreach(f ${headers}/kvprofilemodel.h ${headers}/kvprofile_export.h ${headers}/kvprofile_version.h
        ${headers}/kvprofilebox.h ${headers}/kvprofileview.h ${host_headers}/hxresourcemgr.h ${host_headers}/framework.h
        ${host_headers}/kvprofilehost_export.h
        ${prefix}/${LIBDIR}/cmake/KvProfile${QT_MAJOR}/KvProfile${QT_MAJOR}Config.cmake
        ${prefix}/${LIBDIR}/cmake/KvProfile/KvProfileConfig.cmake
        ${prefix}/${LIBDIR}/pkgconfig/kvprofile${QT_MAJOR}.pc
        ${prefix}/share/KvProfile${QT_MAJOR}/translations/kvprofile_de.qm)
    if(NOT EXISTS ${f})
        message(FATAL_ERROR "missing installed file ${f}")
    endif()
endforeach()
# Only what hosts use is installed: no private helper, no class of the library's own;
# the host framework's generic names stay out of the library's directory and off the
# include root.
file(GLOB _private RELATIVE ${headers} ${headers}/*_p.h)
foreach(f ${_private} kvprofiledatabase.h kvprofileitemdelegate.h kvprofileitemmodel.h framework.h ciinput.h hxresourcemgr.h)
    if(EXISTS ${headers}/${f})
        message(FATAL_ERROR "header installed in the library's directory: ${f}")
    endif()
endforeach()
file(GLOB _at_root ${prefix}/include/*.h ${prefix}/include/KvProfile${QT_MAJOR}/*.h)
if(_at_root)
    message(FATAL_ERROR "headers installed at an include root: ${_at_root}")
endif()
# The library's translations only: the sample catalogue's and the demo's are kept apart.
file(GLOB _library_qm RELATIVE ${prefix}/share/KvProfile${QT_MAJOR}/translations
    ${prefix}/share/KvProfile${QT_MAJOR}/translations/*.qm)
foreach(f ${_library_qm})
    if(NOT f MATCHES "^kvprofile_[a-zA-Z_]+\\.qm$" OR f MATCHES "^kvprofile_(catalogue|demo)_")
        message(FATAL_ERROR "not a library translation in the library's translations: ${f}")
    endif()
endforeach()
if(EXISTS ${prefix}/share/KvProfile${QT_MAJOR}/sample.db
        AND NOT EXISTS ${prefix}/share/KvProfile${QT_MAJOR}/sample/translations/kvprofile_catalogue_de.qm)
    message(FATAL_ERROR "the sample catalogue's translation is not installed beside the sample")
endif()

set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
run_step("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DEXPECTED_VERSION=${VERSION}
    -DEXPECTED_QT_MAJOR=${QT_MAJOR} "-DKVPROFILE_HEADER_DIRS=${headers}|${host_headers}"
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run_step("run consumer" ${WORK_DIR}/build/kvprofile-consumer)
if(NOT step_output MATCHES "consumer ok")
    message(FATAL_ERROR "consumer printed: ${step_output}")
endif()
message(STATUS "${step_output}")

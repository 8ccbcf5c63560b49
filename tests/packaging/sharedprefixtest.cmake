cmake_minimum_required(VERSION 3.16)
# cmake -P script: the Qt 5 and the Qt 6 build installed into one prefix. Installs this
# build, builds the library against the other Qt (library and stand-in framework only) and
# installs it beside; then, for each Qt, a host is built and run through the package and
# through pkg-config, find_package(KvProfile) picks the package of the project's Qt, and a
# project asking for the package of the other Qt, or for components, gets a clear reason.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
if(QT_MAJOR EQUAL 6)
    set(OTHER_QT 5)
else()
    set(OTHER_QT 6)
endif()

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()
# A step that must fail, printing reason (a regular expression).
function(fail_step what reason)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${what} succeeded, it must not:\n${out}\n${err}")
    endif()
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out} ${err}")
    if(NOT flat MATCHES "${reason}")
        message(FATAL_ERROR "${what} failed without the reason \"${reason}\":\n${out}\n${err}")
    endif()
endfunction()

set(flags "")
set(sanitize OFF)
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
    set(sanitize ON)
endif()

# Both Qt are needed; a machine with one of them cannot have this case.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/other -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVPROFILE_QT_MAJOR=${OTHER_QT} -DBUILD_TESTING=OFF
        -DKVPROFILE_BUILD_TOOLS=OFF -DKVPROFILE_BUILD_EXAMPLES=OFF -DKVPROFILE_BUILD_BENCH=OFF
        -DKVPROFILE_SANITIZE=${sanitize}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    if("${out}${err}" MATCHES "Could not find a package configuration file provided by \"Qt${OTHER_QT}")
        # Reported as skipped (SKIP_REGULAR_EXPRESSION), not as passed.
        message(STATUS "KVPROFILE_SKIP: Qt ${OTHER_QT} is not installed, no second package to share the prefix with")
        return()
    endif()
    message(FATAL_ERROR "configure the Qt ${OTHER_QT} build failed (${rc}):\n${out}\n${err}")
endif()
run_step("build the Qt ${OTHER_QT} library" ${CMAKE_COMMAND} --build ${WORK_DIR}/other -j${JOBS})
run_step("install this build" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run_step("install the Qt ${OTHER_QT} build beside it" ${CMAKE_COMMAND} --install ${WORK_DIR}/other --prefix ${prefix})

foreach(qt 5 6)
    foreach(f ${LIBDIR}/libKvProfile${qt}.so ${LIBDIR}/libKvProfileHost${qt}.so
            ${LIBDIR}/cmake/KvProfile${qt}/KvProfile${qt}Config.cmake ${LIBDIR}/pkgconfig/kvprofile${qt}.pc
            include/KvProfile${qt}/kvprofile/kvprofilemodel.h include/KvProfile${qt}/kvprofilehost/framework.h
            share/KvProfile${qt}/translations/kvprofile_de.qm)
        if(NOT EXISTS ${prefix}/${f})
            message(FATAL_ERROR "the shared prefix lacks ${f}")
        endif()
    endforeach()
endforeach()

foreach(qt 5 6)
    # The package by its own name, built and run: the program must load the Qt it was built for.
    set(build ${WORK_DIR}/consumer${qt})
    run_step("configure a Qt ${qt} host with find_package(KvProfile${qt})" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${build}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCONSUMER_PACKAGE=KvProfile${qt}
        -DEXPECTED_QT_MAJOR=${qt} -DEXPECTED_VERSION=${VERSION} "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
    run_step("build the Qt ${qt} host" ${CMAKE_COMMAND} --build ${build} -j${JOBS})
    run_step("run the Qt ${qt} host" ${build}/kvprofile-consumer)
    if(NOT step_output MATCHES "consumer ok: .* Qt ${qt}\\.")
        message(FATAL_ERROR "the Qt ${qt} host printed: ${step_output}")
    endif()
    message(STATUS "${step_output}")

    # find_package(KvProfile) in a project that found this Qt first.
    run_step("find_package(KvProfile) after Qt ${qt}" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/forward${qt}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DFIND_QT_FIRST=${qt}
        -DEXPECTED_QT_MAJOR=${qt} -DCONSUMER_CONFIGURE_ONLY=ON)

    # pkg-config alone.
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    run_step("pkg-config --cflags --libs kvprofile${qt}" pkg-config --cflags --libs kvprofile${qt})
    string(STRIP "${step_output}" pc_flags)
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    if(NOT "-lKvProfile${qt}" IN_LIST pc_flags OR NOT "-lQt${qt}Widgets" IN_LIST pc_flags)
        message(FATAL_ERROR "kvprofile${qt}.pc gives: ${pc_flags}")
    endif()
    separate_arguments(cxx_flags UNIX_COMMAND "${flags}")
    run_step("build a Qt ${qt} host with pkg-config" ${CXX_COMPILER} -std=c++17 -fPIC ${cxx_flags} ${PKGCONFIG_SOURCE}
        -o ${WORK_DIR}/pkghost${qt} ${pc_flags} -Wl,-rpath,${prefix}/${LIBDIR})
    run_step("run the pkg-config host" ${WORK_DIR}/pkghost${qt})
    if(NOT step_output MATCHES "pkg-config host ok: KvProfile ${VERSION}, Qt ${qt}\\.")
        message(FATAL_ERROR "the Qt ${qt} pkg-config host printed: ${step_output}")
    endif()
    message(STATUS "${step_output}")
endforeach()

# Without Qt found first, find_package(KvProfile) takes Qt 6.
run_step("find_package(KvProfile) before Qt" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/forward
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DEXPECTED_QT_MAJOR=6 -DCONSUMER_CONFIGURE_ONLY=ON)

# The package of the other Qt is refused with its reason, not with Qt's own error.
fail_step("a Qt 5 project asking for KvProfile6" "KvProfile6 is built with Qt 6, but this project already uses Qt 5"
    ${CMAKE_COMMAND} -S ${WRONGQT_DIR} -B ${WORK_DIR}/wrong5 -DCMAKE_PREFIX_PATH=${prefix} -DUSE_QT=5 -DPACKAGE=KvProfile6)
fail_step("a Qt 6 project asking for KvProfile5" "KvProfile5 is built with Qt 5, but this project already uses Qt 6"
    ${CMAKE_COMMAND} -S ${WRONGQT_DIR} -B ${WORK_DIR}/wrong6 -DCMAKE_PREFIX_PATH=${prefix} -DUSE_QT=6 -DPACKAGE=KvProfile5)
# Finding Qt 6 after the Qt 5 package: with Qt's versionless targets Qt itself stops the
# configure (Qt::Core defined twice); without them (as KDE projects build) the package does.
fail_step("a Qt 6 project finding KvProfile5 before Qt" "found KvProfile5, which is built with Qt 5, and then Qt 6"
    ${CMAKE_COMMAND} -S ${WRONGQT_DIR} -B ${WORK_DIR}/late6 -DCMAKE_PREFIX_PATH=${prefix} -DPACKAGE=KvProfile5 -DLATE_QT=6
    -DQT_NO_CREATE_VERSIONLESS_TARGETS=ON)
fail_step("asking for components of KvProfile" "KvProfile has no components \\(asked for: Widgets\\)"
    ${CMAKE_COMMAND} -S ${WRONGQT_DIR} -B ${WORK_DIR}/components -DCMAKE_PREFIX_PATH=${prefix} -DPACKAGE=KvProfile
    -DASK_COMPONENTS=Widgets)
fail_step("asking for components of KvProfile6" "KvProfile6 has no components \\(asked for: Sql\\)"
    ${CMAKE_COMMAND} -S ${WRONGQT_DIR} -B ${WORK_DIR}/components6 -DCMAKE_PREFIX_PATH=${prefix} -DPACKAGE=KvProfile6
    -DASK_COMPONENTS=Sql)
message(STATUS "Qt 5 and Qt 6 packages share ${prefix}")

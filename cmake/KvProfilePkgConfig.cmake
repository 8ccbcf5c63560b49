# kvprofile<Qt major>.pc for hosts built without CMake:
#   pkg-config --cflags --libs kvprofile6
# Relative to its own place (${pcfiledir}), so an install into any prefix works.
set(_pc_name kvprofile${KVPROFILE_QT_SUFFIX})
set(_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(KVPROFILE_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
    set(KVPROFILE_PC_LIBDIR ${CMAKE_INSTALL_FULL_LIBDIR})
    set(KVPROFILE_PC_INCLUDEDIR ${CMAKE_INSTALL_FULL_INCLUDEDIR}/${KVPROFILE_PACKAGE})
else()
    file(RELATIVE_PATH _pc_up /kvprefix/${_pc_dir} /kvprefix)
    string(REGEX REPLACE "/$" "" _pc_up "${_pc_up}")
    set(KVPROFILE_PC_PREFIX "\${pcfiledir}/${_pc_up}")
    set(KVPROFILE_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
    set(KVPROFILE_PC_INCLUDEDIR "\${prefix}/${KVPROFILE_INSTALL_INCLUDEDIR}")
endif()
# Qt Sql and SQLite are the library's own business (Requires.private); Qt Xml is public
# (kvprofile.h takes its types).
set(KVPROFILE_PC_REQUIRES "Qt${QT_VERSION_MAJOR}Core Qt${QT_VERSION_MAJOR}Gui Qt${QT_VERSION_MAJOR}Widgets Qt${QT_VERSION_MAJOR}Xml")
set(KVPROFILE_PC_REQUIRES_PRIVATE "Qt${QT_VERSION_MAJOR}Sql")
if(KVPROFILE_SQLITE_HANDLE)
    string(APPEND KVPROFILE_PC_REQUIRES_PRIVATE " sqlite3")
endif()
set(KVPROFILE_PC_LIBS "-L\${libdir} -l${KVPROFILE_PACKAGE}")
if(KVPROFILE_BUILD_HOST)
    string(APPEND KVPROFILE_PC_LIBS " -lKvProfileHost${KVPROFILE_QT_SUFFIX}")
endif()
# A host's own framework: its pkg-config name, when it has one, goes into Requires.
set(KVPROFILE_HOST_PKGCONFIG "" CACHE STRING "pkg-config name of the host framework (KVPROFILE_BUILD_HOST OFF), added to Requires of kvprofile<Qt major>.pc")
if(NOT KVPROFILE_BUILD_HOST AND KVPROFILE_HOST_PKGCONFIG)
    string(APPEND KVPROFILE_PC_REQUIRES " ${KVPROFILE_HOST_PKGCONFIG}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/kvprofile.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${_pc_name}.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${_pc_name}.pc DESTINATION ${_pc_dir})

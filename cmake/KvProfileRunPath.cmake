# kvprofile_relative_rpath(<target> <install dir of the target>)
# Installed binaries find the project's shared libraries relative to their own place
# ($ORIGIN), so an install into any prefix runs without LD_LIBRARY_PATH. A run path the
# host set through CMAKE_INSTALL_RPATH is kept in front; libraries linked from outside the
# project and the system (a Qt of its own, say) are found where they were at link time.
function(kvprofile_relative_rpath target install_dir)
    if(WIN32)
        return()
    endif()
    if(APPLE)
        set(_origin @loader_path)
    else()
        set(_origin $ORIGIN)
    endif()
    set(_libdir ${CMAKE_INSTALL_LIBDIR})
    if(IS_ABSOLUTE "${_libdir}" OR IS_ABSOLUTE "${install_dir}")
        # A fixed library directory stays where it was configured.
        set(_rpath ${CMAKE_INSTALL_FULL_LIBDIR})
    else()
        file(RELATIVE_PATH _rel /kvprefix/${install_dir} /kvprefix/${_libdir})
        if(_rel STREQUAL "")
            set(_rpath ${_origin})
        else()
            set(_rpath ${_origin}/${_rel})
        endif()
    endif()
    set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH ${_rpath})
    set_property(TARGET ${target} PROPERTY INSTALL_RPATH_USE_LINK_PATH TRUE)
endfunction()

# kvprofile_add_qm(<target> OUTPUT_DIR <dir> TS <files...>)
# Compiles .ts files with lrelease into OUTPUT_DIR; <target> builds them. Works for Qt 5 and Qt 6.
function(kvprofile_add_qm target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR" "TS" ${ARGN})
    if(TARGET Qt${QT_VERSION_MAJOR}::lrelease)
        set(_lrelease $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::lrelease>)
    else()
        message(FATAL_ERROR "lrelease not found")
    endif()
    set(_outputs)
    file(MAKE_DIRECTORY ${ARG_OUTPUT_DIR})
    foreach(ts ${ARG_TS})
        get_filename_component(_abs ${ts} ABSOLUTE)
        get_filename_component(_name ${ts} NAME_WE)
        set(_qm ${ARG_OUTPUT_DIR}/${_name}.qm)
        add_custom_command(OUTPUT ${_qm}
            COMMAND ${_lrelease} -silent ${_abs} -qm ${_qm}
            DEPENDS ${_abs}
            COMMENT "lrelease ${_name}.ts"
            VERBATIM)
        list(APPEND _outputs ${_qm})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${_outputs})
    set_property(TARGET ${target} PROPERTY KVPROFILE_QM_FILES ${_outputs})
endfunction()

# Every kvprofile command, run where no Qt platform plugin can be loaded: none needs one.
# Run by ctest with -DTOOL=<kvprofile> -DDB=<sample.db> -DEXAMPLE=<examples/catalogue>
# -DICONS=<data/icons> -DWORK=<dir>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{QT_QPA_PLATFORM} none)
set(ENV{QT_QPA_PLATFORM_PLUGIN_PATH} /nonexistent)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

function(command expected_status)
    execute_process(COMMAND ${TOOL} ${ARGN} WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status STREQUAL expected_status OR err MATCHES "platform plugin")
        message(FATAL_ERROR "kvprofile ${ARGN}: exit ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    set(command_out "${out}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/user.xml [=[<?xml version="1.0" encoding="UTF-8"?>
<UserProfileSet>
    <Profile>
        <Id value="10000"/>
        <ProfileName value="Mine"/>
        <FormatExt value="mp4"/>
    </Profile>
</UserProfileSet>
]=])
set(files --groups ${EXAMPLE}/groups.xml --profiles ${EXAMPLE}/profiles.xml --sets ${EXAMPLE}/sets.xml)

command(0 --help)
command(0 --version)
command(0 check ${files})
command(0 build-db built.db ${files})
command(0 list ${DB} --set 1 --user user.xml --icons ${ICONS})
if(NOT command_out MATCHES "Mine")
    message(FATAL_ERROR "list does not show the user profile:\n${command_out}")
endif()
command(0 list built.db --set 1 --json)
command(0 check ${DB} --set 1 --icons ${ICONS})
command(0 search ${DB} --set 1 --mode words --user user.xml mine)
if(NOT command_out MATCHES "Mine")
    message(FATAL_ERROR "search does not find the user profile:\n${command_out}")
endif()
command(0 filter ${DB} --input-set 2)
command(0 accepts ${DB} --input-set 2 mp4)
command(0 export-user --user user.xml exported.xml)
command(0 import-user ${DB} --set 1 --user imported.xml exported.xml)
if(NOT EXISTS ${WORK}/imported.xml)
    message(FATAL_ERROR "import-user wrote no user file")
endif()

# The README's catalogue walkthrough, step by step, on the files in examples/catalogue.
# Run by ctest with -DTOOL=<kvprofile> -DEXAMPLE=<examples/catalogue> -DICONS=<data/icons> -DWORK=<dir>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(step expected_status)
    execute_process(COMMAND ${TOOL} ${ARGN} WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "kvprofile ${ARGN}: exit ${status}, expected ${expected_status}\n${out}${err}")
    endif()
    set(step_out "${out}" PARENT_SCOPE)
    set(step_err "${err}" PARENT_SCOPE)
endfunction()

set(files --groups ${EXAMPLE}/groups.xml --profiles ${EXAMPLE}/profiles.xml --sets ${EXAMPLE}/sets.xml)

# 1. Check the description files.
step(0 check ${files})
if(NOT step_out MATCHES "no problems found")
    message(FATAL_ERROR "check of the description files: ${step_out}")
endif()

# 2. A typo is named with file, line and column, and nothing is built.
file(READ ${EXAMPLE}/profiles.xml profiles)
string(REPLACE "<Width value=\"1280\"/>" "<Widht value=\"1280\"/>" typo "${profiles}")
file(WRITE ${WORK}/typo.xml "${typo}")
step(2 build-db typo.db --groups ${EXAMPLE}/groups.xml --profiles typo.xml --sets ${EXAMPLE}/sets.xml)
if(NOT step_err MATCHES "typo.xml:16:9: error: Widht: did you mean Width\\?" OR EXISTS ${WORK}/typo.db)
    message(FATAL_ERROR "the typo was not reported as the README says: ${step_err}")
endif()

# 3. Build the database, 4. check it with its pictures, 5. list what the picker shows.
step(0 build-db my.db ${files})
if(NOT step_out STREQUAL "my.db: 5 groups, 5 profiles\n" OR NOT step_err STREQUAL "")
    message(FATAL_ERROR "build-db said: ${step_out}${step_err}")
endif()
step(0 check my.db --icons ${ICONS})
if(NOT step_out STREQUAL "my.db: no problems found\n")
    message(FATAL_ERROR "check of the database: ${step_out}")
endif()
step(0 list my.db --set 1)
file(READ ${EXAMPLE}/list.txt expected)
if(NOT step_out STREQUAL expected)
    message(FATAL_ERROR "list shows:\n${step_out}\ninstead of examples/catalogue/list.txt:\n${expected}")
endif()

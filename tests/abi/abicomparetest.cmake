# Dumps the three builds of the probe library and compares the changed ones with
# the first as ./run abi compares the library with its stored dump.
find_program(BASH bash REQUIRED)
list(GET PROBES 0 released)
list(GET PROBES 1 memberAdded)
list(GET PROBES 2 functionAdded)

function(dump library out)
    execute_process(COMMAND ${ABIDW} --headers-dir ${HEADERS} --drop-private-types --no-corpus-path
            --no-comp-dir-path --no-show-locs --out-file ${out} ${library}
        RESULT_VARIABLE result ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "abidw ${library}: exit ${result}\n${err}")
    endif()
endfunction()

function(expect_compare changed expected)
    execute_process(COMMAND ${BASH} ${COMPARE} ${WORK}/released.abi ${WORK}/${changed}.abi
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL expected)
        message(FATAL_ERROR "compare with ${changed}: exit ${result}, expected ${expected}\n${out}\n${err}")
    endif()
    message(STATUS "${changed}: exit ${result}\n${out}")
endfunction()

dump(${released} ${WORK}/released.abi)
dump(${memberAdded} ${WORK}/memberAdded.abi)
dump(${functionAdded} ${WORK}/functionAdded.abi)
expect_compare(released 0)
expect_compare(functionAdded 0)
expect_compare(memberAdded 1)

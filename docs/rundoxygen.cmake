# Runs Doxygen and fails with its warnings when there are any; Doxygen's own failure
# on warnings prints none of them once a log file is set.
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE result)
set(warnings "")
if(EXISTS ${WARNINGS})
    file(READ ${WARNINGS} warnings)
endif()
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message("${warnings}")
    string(REGEX MATCHALL "(warning|error):" count "${warnings}")
    list(LENGTH count count)
    message(FATAL_ERROR "The API reference has ${count} warning(s) (doxygen exit ${result}); "
        "each public symbol of an installed header needs a documentation block, with every parameter and the result")
endif()

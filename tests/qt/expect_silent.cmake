# Runs TOOL on FILE and fails on a non-zero exit or any warning it prints.
execute_process(COMMAND ${TOOL} ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}${err}" said)
# appstreamcli closes a clean run with this line alone.
string(REGEX REPLACE "^✔ Validation was successful\\.?$" "" said "${said}")
if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "${TOOL} ${FILE} (exit ${rc}):\n${said}")
endif()

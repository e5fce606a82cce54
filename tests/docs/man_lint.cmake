# Lints one man page (PAGE) with mandoc at warning level; any message fails.
# Without mandoc (Debian package mandoc) the test is skipped.
find_program(MANDOC mandoc)
if(NOT MANDOC)
  message("SKIP: mandoc is not installed (apt-get install mandoc)")
  return()
endif()
execute_process(COMMAND ${MANDOC} -T lint -W warning ${PAGE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "mandoc -T lint ${PAGE}:\n${out}${err}")
endif()

# Runs `quadrant simulate ARGS` and compares its table with the fenced block of the
# document that follows the first mention of that command: the balance the document
# describes is the balance the game plays.
#   cmake -DEXE=path/to/quadrant -DDOC=docs/balance.md "-DARGS=--runs 20 --seed 1"
#         -P tests/BalanceTable.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EXE} simulate ${args}
                OUTPUT_VARIABLE measured RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "simulate ${ARGS} exited with ${status}")
endif()
file(READ ${DOC} doc)
string(FIND "${doc}" "quadrant simulate ${ARGS}\n" command)
if(command EQUAL -1)
  message(FATAL_ERROR "${DOC} never shows the command `quadrant simulate ${ARGS}`")
endif()
string(SUBSTRING "${doc}" ${command} -1 doc)
string(FIND "${doc}" "\n```\n" open)
if(open EQUAL -1)
  message(FATAL_ERROR "${DOC} has no fenced table after `quadrant simulate ${ARGS}`")
endif()
math(EXPR start "${open} + 5")
string(SUBSTRING "${doc}" ${start} -1 rest)
string(FIND "${rest}" "```" close)
string(SUBSTRING "${rest}" 0 ${close} expected)
if(NOT measured STREQUAL expected)
  message(FATAL_ERROR "the table of `simulate ${ARGS}` differs from ${DOC}:\n--- measured\n${measured}--- in the document\n${expected}")
endif()
message(STATUS "the table of `simulate ${ARGS}` matches ${DOC}")

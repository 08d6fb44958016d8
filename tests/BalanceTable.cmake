# Runs `quadrant simulate --runs 20 --seed 1` and compares its table with the fenced
# block of docs/balance.md that follows the simulate command: the balance the document
# describes is the balance the game plays.
#   cmake -DEXE=path/to/quadrant -DDOC=docs/balance.md -P tests/BalanceTable.cmake
execute_process(COMMAND ${EXE} simulate --runs 20 --seed 1
                OUTPUT_VARIABLE measured RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "simulate exited with ${status}")
endif()
file(READ ${DOC} doc)
string(FIND "${doc}" "\n```\n" open)
if(open EQUAL -1)
  message(FATAL_ERROR "${DOC} has no fenced table")
endif()
math(EXPR start "${open} + 5")
string(SUBSTRING "${doc}" ${start} -1 rest)
string(FIND "${rest}" "```" close)
string(SUBSTRING "${rest}" 0 ${close} expected)
if(NOT measured STREQUAL expected)
  message(FATAL_ERROR "the balance table differs from ${DOC}:\n--- measured\n${measured}--- in the document\n${expected}")
endif()
message(STATUS "balance table matches ${DOC}")

# Plays a script headless with coverage, in a fresh folder, and sums up what it reached:
#   cmake -DPROGRAM=... -DCOVERAGE=... -DSCRIPT=... -DRESOURCES=... -DWORK=... -P RunCoverage.cmake
# The counts are printed; the whole summary, with everything never reached, is WORK/summary.txt.
foreach(required PROGRAM COVERAGE SCRIPT RESOURCES WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunCoverage.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PROGRAM}" --headless --language en --resources "${RESOURCES}" --save "${WORK}/save"
                        --script "${SCRIPT}" --log "${WORK}/log.txt" --coverage "${WORK}/coverage.txt"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${status}:\n${errors}")
endif()
execute_process(COMMAND "${COVERAGE}" "${RESOURCES}" "${WORK}/coverage.txt"
                RESULT_VARIABLE status OUTPUT_VARIABLE summary ERROR_VARIABLE errors)
file(WRITE "${WORK}/summary.txt" "${summary}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tamarku-coverage exited with ${status}:\n${errors}")
endif()
string(REGEX MATCHALL "[^\n]*reached \\([0-9.]+ %\\)[^\n]*" counts "${summary}")
list(JOIN counts "\n" counts)
message("${counts}\nEverything never reached: ${WORK}/summary.txt")

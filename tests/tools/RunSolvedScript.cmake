# Writes a room's shortest way out with tamarku-solve and plays it with the program, headless:
#   cmake -DSOLVE=... -DPROGRAM=... -DROOM=... -DWORK=... [-DOPTIONS="..."] -P RunSolvedScript.cmake
# It passes when the solver finds the way and the program follows the script to the clear scene.
foreach(required SOLVE PROGRAM ROOM WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunSolvedScript.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND "${SOLVE}" --quiet ${options} --script "${WORK}/walkthrough.play" "${ROOM}"
                RESULT_VARIABLE status OUTPUT_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tamarku-solve exited with ${status}:\n${report}")
endif()
execute_process(COMMAND "${PROGRAM}" --headless --language en --resources "${ROOM}" --save "${WORK}/save"
                        --script "${WORK}/walkthrough.play" --log "${WORK}/log.txt"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program stopped the solver's script (${WORK}/walkthrough.play) with ${status}:\n${errors}")
endif()

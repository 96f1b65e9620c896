# Runs one play script with the program, headless, in a fresh folder, as CTest's playtests do:
#   cmake -DPROGRAM=... -DSCRIPT=... -DRESOURCES=... -DWORK=... [-DSHOTS="a;b"] [-DWINDOW=WxH]
#         [-DOPTIONS="--test-ads;..."] [-DPYTHON=... -DCHECKER=...] -P RunPlaytest.cmake
# The script passes when the program exits with 0, every shot named in SHOTS was written, and the
# final state (WORK/state.json) passes the checker.
foreach(required PROGRAM SCRIPT RESOURCES WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunPlaytest.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(arguments --headless --language en --resources "${RESOURCES}" --save "${WORK}/save" --script "${SCRIPT}"
              --state-out "${WORK}/state.json" --log "${WORK}/log.txt")
if(SHOTS)
  list(APPEND arguments --shots "${WORK}/shots")
endif()
if(WINDOW)
  list(APPEND arguments --window "${WINDOW}")
endif()
if(OPTIONS)
  list(APPEND arguments ${OPTIONS})
endif()

execute_process(COMMAND "${PROGRAM}" ${arguments} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  if(EXISTS "${WORK}/log.txt")
    file(STRINGS "${WORK}/log.txt" log)
    list(LENGTH log lines)
    if(lines GREATER 40)
      math(EXPR first "${lines} - 40")
      list(SUBLIST log ${first} 40 log)
    endif()
    list(JOIN log "\n  " log)
  endif()
  message(FATAL_ERROR "${SCRIPT} exited with ${status}:\n${errors}\nThe game's last log lines:\n  ${log}")
endif()

foreach(shot IN LISTS SHOTS)
  if(NOT EXISTS "${WORK}/shots/${shot}.png")
    message(FATAL_ERROR "${SCRIPT}: the shot ${shot}.png was not written")
  endif()
endforeach()

if(PYTHON AND CHECKER)
  execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${WORK}/state.json" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${WORK}/state.json:\n${output}")
  endif()
endif()

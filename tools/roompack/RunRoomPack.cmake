# The room kit's command from a fresh folder: new, build (twice, and after one drawing changed), the
# room's play script played headless, then the lint and the solver on the result; and a build of a
# broken room; and the JSON Schemas of the docs. -DROOM_TOOL= -DLINT= -DSOLVE= -DWORK= -DSCHEMAS=
file(REMOVE_RECURSE ${WORK})
set(room ${WORK}/room)

function(run expected_status output_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit ${status}, not ${expected_status}\n${out}\n${err}")
  endif()
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${fragment}\" in:\n${text}")
  endif()
endfunction()

run(0 out ${ROOM_TOOL} new ${room})
run(1 out ${ROOM_TOOL} new ${room})  # not into a folder that holds a room
run(0 out ${ROOM_TOOL} build ${room})
expect("${out}" "13 drawings, 13 rendered, 0 unchanged")
expect("${out}" "tamarku-lint: ")
expect("${out}" ": 0 errors, 0 warnings")
expect("${out}" "The escape is reachable")

# Nothing changed: nothing is rendered or packed again. One drawing changed: it alone.
run(0 out ${ROOM_TOOL} build --no-check ${room})
expect("${out}" "13 drawings, 0 rendered, 13 unchanged")
expect("${out}" "the atlases are up to date")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(READ ${room}/art/item_battery.svg drawing)
string(REPLACE "#3d7be0" "#e03d3d" drawing "${drawing}")
file(WRITE ${room}/art/item_battery.svg "${drawing}")
run(0 out ${ROOM_TOOL} build --no-check ${room})
expect("${out}" "13 drawings, 1 rendered, 12 unchanged")
expect("${out}" "13 frames packed into 1 atlases")

run(0 out ${ROOM_TOOL} play ${room} -- --headless --language en --script ${room}/walkthrough.play)
run(0 out ${LINT} ${room})
run(0 out ${SOLVE} --quiet ${room})
expect("${out}" "The minigame's 1 mystery can all be found")

# A warp to a back the room does not have: the build says where, and fails as the lint does.
file(READ ${room}/back.plist backs)
string(REPLACE "<key>warpID</key>\n\t\t\t<integer>6</integer>" "<key>warpID</key>\n\t\t\t<integer>60</integer>" broken "${backs}")
if(broken STREQUAL backs)
  message(FATAL_ERROR "the template's back.plist has no warp to back 6 to break")
endif()
file(WRITE ${room}/back.plist "${broken}")
run(1 out ${ROOM_TOOL} build ${room})
expect("${out}" "back.plist:")
expect("${out}" ": error: 5.arrow_right.warpID: ")

# The JSON Schemas in the docs are the ones the lint's schema gives.
run(0 out ${ROOM_TOOL} schemas ${WORK}/schemas)
file(GLOB made RELATIVE ${WORK}/schemas ${WORK}/schemas/*.json)
file(GLOB kept RELATIVE ${SCHEMAS} ${SCHEMAS}/*.json)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "docs/schemas holds ${kept}, the lint's schema gives ${made}")
endif()
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/schemas/${name} ${SCHEMAS}/${name}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "docs/schemas/${name} is not what the lint's schema gives: run tamarku-room schemas docs/schemas")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

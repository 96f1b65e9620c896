# Installs the build into a fresh prefix and checks the tree as a packager and a player meet it:
# every program with one version, the man pages, the desktop entry and the metainfo accepted by
# their validators (when installed), the icons, no copy of a font, and a game played from the
# installed tree alone.
#   cmake -DBUILD=... -DWORK=... -DSCRIPT=... -DVERSION=... -DAPP_ID=... -P RunInstallTest.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(problems "")
macro(problem text)
  string(APPEND problems "  ${text}\n")
endmacro()

find_program(HELP2MAN help2man)
foreach(program tamarku tamarku-lint tamarku-solve tamarku-coverage tamarku-room)
  if(NOT EXISTS "${prefix}/bin/${program}")
    problem("bin/${program} is not installed")
    continue()
  endif()
  execute_process(COMMAND "${prefix}/bin/${program}" --version OUTPUT_VARIABLE said RESULT_VARIABLE code)
  if(NOT code EQUAL 0 OR NOT said STREQUAL "${program} ${VERSION}\n")
    problem("${program} --version says \"${said}\" (exit ${code}), not \"${program} ${VERSION}\"")
  endif()
  set(section 1)
  if(program STREQUAL "tamarku")
    set(section 6)
  endif()
  if(HELP2MAN AND NOT EXISTS "${prefix}/share/man/man${section}/${program}.${section}")
    problem("no man page share/man/man${section}/${program}.${section}")
  endif()
endforeach()

foreach(file share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/scalable/apps/${APP_ID}.svg share/icons/hicolor/48x48/apps/${APP_ID}.png
             share/icons/hicolor/256x256/apps/${APP_ID}.png share/doc/tamarku/LICENSE
             share/doc/tamarku/LICENSES/README.md share/tamarku/Resources/res/back.plist
             share/tamarku/Resources/fonts/faces.plist)
  if(NOT EXISTS "${prefix}/${file}")
    problem("${file} is not installed")
  endif()
endforeach()
file(GLOB_RECURSE fonts "${prefix}/*.ttf" "${prefix}/*.otf" "${prefix}/*.ttc")
if(fonts)
  problem("fonts are copied into the install: ${fonts}")
endif()

file(READ "${prefix}/share/applications/${APP_ID}.desktop" entry)
if(NOT entry MATCHES "Exec=${prefix}/bin/tamarku\n")
  problem("the desktop entry does not start ${prefix}/bin/tamarku")
endif()
foreach(language ja zh_CN ko)
  if(NOT entry MATCHES "Comment\\[${language}\\]=")
    problem("the desktop entry has no comment in ${language}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${prefix}/share/applications/${APP_ID}.desktop"
                  RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT code EQUAL 0 OR NOT said STREQUAL "")
    problem("desktop-file-validate: ${said}")
  endif()
else()
  message("desktop-file-validate is not installed: the desktop entry is not validated")
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain "${prefix}/share/metainfo/${APP_ID}.metainfo.xml"
                  RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT code EQUAL 0)
    problem("appstreamcli validate: ${said}")
  endif()
else()
  message("appstreamcli is not installed: the metainfo is not validated")
endif()

# Played from the installed tree: the room and its fonts are found without an option.
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND "${prefix}/bin/tamarku" --headless --save "${WORK}/save" --script "${SCRIPT}"
                        --state-out "${WORK}/state.json" --log "${WORK}/game.log"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT code EQUAL 0)
  problem("the installed game did not play ${SCRIPT} (exit ${code}):\n${said}")
endif()
if(EXISTS "${WORK}/game.log")
  file(READ "${WORK}/game.log" log)
  if(log MATCHES "font \"[^\"]*\" (not found|is the installed face)")
    problem("the installed game did not find its fonts")
  endif()
endif()
execute_process(COMMAND "${prefix}/bin/tamarku-lint" "${prefix}/share/tamarku/Resources"
                RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT code EQUAL 0)
  problem("tamarku-lint finds errors in the installed room:\n${said}")
endif()

if(problems)
  message(FATAL_ERROR "The installed tree in ${prefix}:\n${problems}")
endif()
message("The installed tree in ${prefix} is complete, valid and plays")

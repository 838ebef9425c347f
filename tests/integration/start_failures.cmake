# The game cannot start: it says why where the user looks and exits with status 1, rather than
# run unseen or show a black screen. Each case: the environment, the arguments, and what stderr
# must say.
if(EXISTS ${WORKDIR}/closed)
  file(CHMOD ${WORKDIR}/closed PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/empty ${WORKDIR}/data ${WORKDIR}/closed)
file(WRITE ${WORKDIR}/closed/icon.png "")
execute_process(COMMAND chmod 000 ${WORKDIR}/closed COMMAND_ERROR_IS_FATAL ANY)
set(script ${WORKDIR}/title.script)
file(WRITE ${script} "wait 5600\nexpect-scene title\n")

# The game's command, run by `as` (a command that runs another; none for the test's own user).
function(expect_failure what env args said)
  # The timeout only keeps a game that runs unseen from hanging the test.
  execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          --unset=SDL_VIDEODRIVER --unset=QUINDLE_ASSETS XDG_DATA_HOME=${WORKDIR}/data
          SDL_AUDIODRIVER=dummy ${env} ${as} ${QUINDLE} ${args}
      RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code STREQUAL "1")
    message(FATAL_ERROR "${what}: exit status ${code}, not 1\n${out}\n${err}")
  endif()
  foreach(part IN LISTS said)
    string(FIND "${err}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: stderr does not say '${part}':\n${err}")
    endif()
  endforeach()
  message(STATUS "${what}: ${err}")
endfunction()

expect_failure("no display" "" "--window;480x320" "DISPLAY;--headless")
expect_failure("no display, full screen" "" "" "DISPLAY;--headless")
# A display named where no server answers: said as such, with SDL's own reason.
file(MAKE_DIRECTORY ${WORKDIR}/runtime)
file(CHMOD ${WORKDIR}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
expect_failure("a display with no server"
    "DISPLAY=:7391;WAYLAND_DISPLAY=quindle-none;XDG_RUNTIME_DIR=${WORKDIR}/runtime"
    "--window;480x320"
    "no display answers at WAYLAND_DISPLAY=quindle-none (SDL: ;nor at DISPLAY=:7391 (SDL: ;--headless")
expect_failure("a missing asset folder" "" "--headless;--script;${script};--assets;${WORKDIR}/none"
    "asset folder ${WORKDIR}/none is missing;./run")
expect_failure("an empty asset folder" "QUINDLE_ASSETS=${WORKDIR}/empty"
    "--headless;--script;${script}" "asset folder ${WORKDIR}/empty is empty;./run")

# A folder the player may not read. Root reads every folder, so as root the game is run as
# nobody, where nobody can reach it.
set(as "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(as setpriv --reuid=65534 --regid=65534 --clear-groups)
  # Nobody must reach the game and its script for the case to test the folder alone; a checkout
  # in a folder of root's own (mktemp -d) keeps nobody out.
  execute_process(COMMAND ${as} ${QUINDLE} --version RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${as} cat ${script} RESULT_VARIABLE readable OUTPUT_QUIET ERROR_QUIET)
  if(NOT code STREQUAL "0" OR NOT readable STREQUAL "0")
    message(STATUS "an unreadable asset folder: not tried, nobody cannot run ${QUINDLE} or read its script")
    return()
  endif()
endif()
expect_failure("an unreadable asset folder" "QUINDLE_ASSETS=${WORKDIR}/closed"
    "--headless;--script;${script}"
    "asset folder ${WORKDIR}/closed cannot be read: permission denied;./run")

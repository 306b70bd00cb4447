# Runs the editor (EDITOR) where no window system is in reach, as over ssh or
# in a container: help and version are printed with exit code 0, a start
# that needs a window says what to do and stops with 1 (not Qt's abort), and
# a mistyped option, once a window system is there, is refused with 2. The
# script that builds and starts the editor (RUN_EDITOR) says what to do
# before it builds anything.
function(expect_run)
  cmake_parse_arguments(PARSE_ARGV 0 run "" "PROGRAM;CODE;OUT;ERR;PLATFORM" "ARGUMENTS")
  if(NOT run_PROGRAM)
    set(run_PROGRAM ${EDITOR})
  endif()
  set(platform --unset=QT_QPA_PLATFORM)
  if(run_PLATFORM)
    set(platform QT_QPA_PLATFORM=${run_PLATFORM})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          ${platform} XDG_CONFIG_HOME=${SCRATCH}/config
                          XDG_STATE_HOME=${SCRATCH}/state ${run_PROGRAM} ${run_ARGUMENTS}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The sanitizers' and Qt's notes about the environment are not the editor's.
  string(REGEX REPLACE "QStandardPaths: [^\n]*\n" "" err "${err}")
  if(NOT code STREQUAL run_CODE OR NOT out MATCHES "${run_OUT}" OR NOT err MATCHES "${run_ERR}")
    message(SEND_ERROR "${run_PROGRAM} ${run_ARGUMENTS}: exit code ${code}, expected ${run_CODE}\n"
                       "standard output:\n${out}\nstandard error:\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
expect_run(ARGUMENTS --help CODE 0 OUT "^Usage: brixa \\[options\\] \\[map\\]\n.*--version" ERR "^$")
expect_run(ARGUMENTS -h CODE 0 OUT "^Usage: brixa " ERR "^$")
expect_run(ARGUMENTS --version CODE 0 OUT "^Brixa v[0-9.]+\n$" ERR "^$")
expect_run(ARGUMENTS map.brx CODE 1 OUT "^$"
           ERR "^brixa: there is no display .*\n.*desktop session.*xvfb-run")
expect_run(ARGUMENTS --bogus map.brx PLATFORM offscreen CODE 2 OUT "^$"
           ERR "^brixa: Unknown option 'bogus'.\nTry 'brixa --help' for the options.\n$")
expect_run(PROGRAM ${RUN_EDITOR} CODE 1 OUT "^$"
           ERR "^run-editor.sh: there is no display .*desktop session.*xvfb-run")
file(REMOVE_RECURSE ${SCRATCH})

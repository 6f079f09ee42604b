# Runs one test program in a temporary folder of its own, so that nothing a
# test or the program writes on its own side lands in the build folder or in
# the user's home: HOME (with the XDG folders below it), the temp folder
# (TMPDIR), the working folder (where "./dust", "./cache" and "log.txt" of
# the defaults go) and the program folder (KIVO_PROGRAM_DIR, which the program
# takes in place of its own folder) all lie in it. The folder is removed after
# the run.
#
#   cmake -DTEST_PROGRAM=<file> -DTEST_NAME=<name> -P RunTest.cmake

if(NOT TEST_PROGRAM OR NOT TEST_NAME)
  message(FATAL_ERROR "RunTest.cmake needs TEST_PROGRAM and TEST_NAME")
endif()

set(base "$ENV{TMPDIR}")
if(NOT base OR NOT IS_DIRECTORY "${base}")
  set(base "/tmp")
endif()
foreach(attempt RANGE 20)
  string(RANDOM LENGTH 8 suffix)
  set(root "${base}/kivo-test-${TEST_NAME}-${suffix}")
  if(NOT EXISTS "${root}")
    break()
  endif()
endforeach()

set(home "${root}/home")
file(MAKE_DIRECTORY "${home}/.config" "${home}/.local/share" "${home}/.local/state" "${home}/.cache"
     "${root}/tmp" "${root}/work" "${root}/program")
set(ENV{HOME} "${home}")
set(ENV{XDG_CONFIG_HOME} "${home}/.config")
set(ENV{XDG_DATA_HOME} "${home}/.local/share")
set(ENV{XDG_STATE_HOME} "${home}/.local/state")
set(ENV{XDG_CACHE_HOME} "${home}/.cache")
set(ENV{TMPDIR} "${root}/tmp")
set(ENV{KIVO_PROGRAM_DIR} "${root}/program")

execute_process(COMMAND "${TEST_PROGRAM}" WORKING_DIRECTORY "${root}/work" RESULT_VARIABLE result)

# A file a test left immutable must not stop the removal of the rest.
execute_process(COMMAND chattr -R -i "${root}" OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE "${root}")

if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_NAME} ended with: ${result}")
endif()

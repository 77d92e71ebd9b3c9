# Checks the test list of cmake/TestList.cmake as ctest runs it, on a stand-in test program (a shell script that
# lists its cases as GoogleTest does and runs those its filter names): a case that fails fails its group though
# another case of the group was skipped; a case run alone and skipped shows as skipped; grouped by program, the
# cases of two suites share a group, grouped by suite they do not; without groups each case is a test of its own.
# Run as `cmake -DERP_TEST_LIST_SCRIPT=<cmake/TestList.cmake> -DWORK=<folder> -P TestListCheck.cmake`.

if(NOT ERP_TEST_LIST_SCRIPT OR NOT WORK)
  message(FATAL_ERROR "ERP_TEST_LIST_SCRIPT and WORK are needed")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Suite Mixed: one case skipped, one failed, one passed, on SQLite; suite Other: one case passed on SQLite; suite Plain:
# one case passed, of no backend; suite Long: a case listed at 30 s (so it runs alone) that is skipped.
file(WRITE "${WORK}/program" [=[#!/bin/sh
if [ "$1" = --gtest_list_tests ]; then
  printf 'Backends/Mixed.\n  Skips/SQLite  # GetParam() = x\n  Fails/SQLite  # GetParam() = x\n  Passes/SQLite  # GetParam() = x\n'
  printf 'Backends/Other.\n  Passes/SQLite  # GetParam() = x\n'
  printf 'Plain.\n  Passes\n'
  printf 'Long.\n  Alone\n'
  exit 0
fi
rc=0
for c in $(echo "${1#--gtest_filter=}" | tr ':' ' '); do
  case "$c" in
    *Skips*|*Alone*) echo "[  SKIPPED ] $c" ;;
    *Fails*) echo "[  FAILED  ] $c"; rc=1 ;;
    *) echo "[       OK ] $c" ;;
  esac
done
exit $rc
]=])
file(CHMOD "${WORK}/program" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE "${WORK}/costs.txt" "30.0 fake_tests/Long.Alone\n")
file(WRITE "${WORK}/CTestTestfile.cmake" "
set(ERP_TEST_PROGRAM [==[${WORK}/program]==])
set(ERP_TEST_NAME fake_tests)
set(ERP_TEST_WORKING_DIR [==[${WORK}]==])
set(ERP_TEST_TEMPLATE_DIR [==[${WORK}/templates]==])
set(ERP_TEST_QPA offscreen)
set(ERP_TEST_COST_FILE [==[${WORK}/costs.txt]==])
include([==[${ERP_TEST_LIST_SCRIPT}]==])
")

set(failures "")
# Runs ctest in the folder with ERP_TEST_GROUPS=`groups`; `failed` and `skipped` are the tests it must name so, in
# any order, and no other; `count` the number of tests.
function(expect groups count failed skipped)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ERP_TEST_GROUPS=${groups} ${CMAKE_CTEST_COMMAND} --test-dir "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX MATCHALL "[0-9]+ - [^ ]+ \\(Failed\\)" got_failed "${out}")
  string(REGEX MATCHALL "[0-9]+ - [^ ]+ \\(Skipped\\)" got_skipped "${out}")
  string(REGEX REPLACE "[0-9]+ - ([^ ]+) \\(Failed\\)" "\\1" got_failed "${got_failed}")
  string(REGEX REPLACE "[0-9]+ - ([^ ]+) \\(Skipped\\)" "\\1" got_skipped "${got_skipped}")
  list(SORT got_failed)
  list(SORT got_skipped)
  list(SORT failed)
  list(SORT skipped)
  string(REGEX MATCH "out of ([0-9]+)" total "${out}")
  set(total "${CMAKE_MATCH_1}")
  if(NOT "${got_failed}" STREQUAL "${failed}" OR NOT "${got_skipped}" STREQUAL "${skipped}" OR NOT "${total}" STREQUAL "${count}"
     OR rc EQUAL 0)
    set(failures "${failures}ERP_TEST_GROUPS=${groups}: ${total} tests (expected ${count}), failed [${got_failed}] (expected [${failed}]), "
                 "skipped [${got_skipped}] (expected [${skipped}]), ctest exit ${rc}\n${out}\n" PARENT_SCOPE)
  endif()
endfunction()

expect(program 3 "fake_tests/SQLite/group1" "fake_tests/Long.Alone")
expect(suite 4 "fake_tests/Backends/Mixed/SQLite/group1" "fake_tests/Long.Alone")
expect(off 6 "fake_tests/Backends/Mixed.Fails/SQLite" "fake_tests/Backends/Mixed.Skips/SQLite;fake_tests/Long.Alone")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()

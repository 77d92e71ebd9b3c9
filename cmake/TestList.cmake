# Read by ctest when it starts (a test include file of erp_discover_tests): lists the cases of one test program
# with --gtest_list_tests and adds one test per case, `<program>/<Suite>.<case>`, run in a process of its own with
# --gtest_filter. The list is made afresh on every start, in ctest's own environment, so it always matches the
# program and the backends the run has (the PostgreSQL cases come with ERP_TEST_PG), and new scenario files count.
#
# Set by the include file: ERP_TEST_PROGRAM, ERP_TEST_NAME, ERP_TEST_WORKING_DIR, ERP_TEST_TEMPLATE_DIR,
# ERP_TEST_QPA (the program's ERP_TEST_QPA property: the Qt platform its cases run on, offscreen when empty) and
# ERP_TEST_COST_FILE (tests/case-costs.txt: the seconds the longer cases took in a full run).
#
# A case listed in the cost file gets its seconds as its COST: `ctest -j` starts the costliest cases first, so a
# long case never starts near the end of the run and leaves the other cores idle while it finishes. ctest's own
# record of a run (Testing/Temporary/CTestCostData.txt) takes over once the build folder has one; the file is what
# a fresh build folder goes by.

if("${ERP_TEST_QPA}" STREQUAL "")
  set(ERP_TEST_QPA offscreen)
endif()

macro(erp_case_properties name)
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${ERP_TEST_WORKING_DIR}"
    ENVIRONMENT "QT_QPA_PLATFORM=${ERP_TEST_QPA};ERP_TEST_TEMPLATE_DIR=${ERP_TEST_TEMPLATE_DIR}"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    TIMEOUT 900)
endmacro()

if(NOT EXISTS "${ERP_TEST_PROGRAM}")
  add_test(${ERP_TEST_NAME}_NOT_BUILT ${ERP_TEST_NAME}_NOT_BUILT)
  return()
endif()

execute_process(
  COMMAND "${ERP_TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${ERP_TEST_WORKING_DIR}"
  TIMEOUT 120
  OUTPUT_VARIABLE erp_list
  ERROR_VARIABLE erp_list_err
  RESULT_VARIABLE erp_list_rc)
if(NOT erp_list_rc EQUAL 0)
  # The program itself, so that the run fails with the program's own message.
  add_test(${ERP_TEST_NAME}_LIST_FAILED "${ERP_TEST_PROGRAM}" --gtest_list_tests)
  erp_case_properties(${ERP_TEST_NAME}_LIST_FAILED)
  return()
endif()

# Suite lines end with "." (a typed or parameterised suite adds "  # TypeParam = ..."), case lines are indented
# (a parameterised case adds "  # GetParam() = ..."). GoogleTest's names hold letters, digits, "_" and "/".
set(erp_costs "")
if(EXISTS "${ERP_TEST_COST_FILE}")
  file(STRINGS "${ERP_TEST_COST_FILE}" erp_cost_lines REGEX "^[0-9.]+ ${ERP_TEST_NAME}/")
  foreach(line IN LISTS erp_cost_lines)
    if(line MATCHES "^([0-9.]+) ([^ ]+)$")
      set("erp_cost_${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

string(REPLACE ";" "" erp_list "${erp_list}")
string(REPLACE "\n" ";" erp_lines "${erp_list}")
set(erp_suite "")
set(erp_count 0)
foreach(line IN LISTS erp_lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(erp_suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$" AND NOT erp_suite STREQUAL "")
    set(erp_case "${erp_suite}.${CMAKE_MATCH_1}")
    set(erp_name "${ERP_TEST_NAME}/${erp_case}")
    add_test("${erp_name}" "${ERP_TEST_PROGRAM}" "--gtest_filter=${erp_case}")
    erp_case_properties("${erp_name}")
    if(DEFINED "erp_cost_${erp_name}")
      set_tests_properties("${erp_name}" PROPERTIES COST "${erp_cost_${erp_name}}")
    endif()
    if(erp_case MATCHES "(^|[./])DISABLED_")
      set_tests_properties("${erp_name}" PROPERTIES DISABLED TRUE)
    endif()
    math(EXPR erp_count "${erp_count} + 1")
  endif()
endforeach()
if(erp_count EQUAL 0)
  add_test(${ERP_TEST_NAME}_NO_CASES "${ERP_TEST_PROGRAM}" --gtest_list_tests)
  erp_case_properties(${ERP_TEST_NAME}_NO_CASES)
  set_tests_properties(${ERP_TEST_NAME}_NO_CASES PROPERTIES WILL_FAIL TRUE)
endif()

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

# A case that runs alone shows as skipped when GoogleTest skipped it. A group never does: ctest takes a skip line in
# the output over a failed exit status, so a skipped case would hide a failed one of its group (and a property once
# set cannot be unset here: setting it empty keeps the old expression).
macro(erp_test_properties name)
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${ERP_TEST_WORKING_DIR}"
    ENVIRONMENT "QT_QPA_PLATFORM=${ERP_TEST_QPA};ERP_TEST_TEMPLATE_DIR=${ERP_TEST_TEMPLATE_DIR}"
    TIMEOUT 900)
endmacro()
macro(erp_case_properties name)
  erp_test_properties("${name}")
  set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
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

# ERP_TEST_GROUPS (from ctest's environment; scripts/test.sh sets it): the shorter cases of one backend run together,
# up to ERP_TEST_GROUP_CASES (40) of them or ERP_TEST_GROUP_SECONDS (40) of their costs, as one test with the cases'
# names in its filter: with `program`, consecutive cases of the program's suites, as `<program>/<backend>/group<k>`;
# with `suite` (or `on`), those of one suite only, as `<program>/<Suite>/<backend>/group<k>`. A case process costs
# about 0.3 CPU-s before its first statement (the dynamic loader, Qt's start, the database's template), most of a
# short case, and most suites hold fewer than twelve cases of a backend. A group's summed cost is its COST, so the
# largest groups start among the first and end long before the run does. A case of ERP_TEST_ALONE_SECONDS (10) or
# more still runs alone under its own name. A failed case is named by GoogleTest's "[  FAILED  ]" lines in the
# group's output. A group is never reported as skipped (erp_test_properties); its skipped cases show in its output.
set(erp_groups "$ENV{ERP_TEST_GROUPS}")
set(erp_group_cases "$ENV{ERP_TEST_GROUP_CASES}")
set(erp_group_seconds "$ENV{ERP_TEST_GROUP_SECONDS}")
set(erp_alone_seconds "$ENV{ERP_TEST_ALONE_SECONDS}")
if(erp_group_cases STREQUAL "")
  set(erp_group_cases 40)
endif()
if(erp_group_seconds STREQUAL "")
  set(erp_group_seconds 40)
endif()
if(erp_alone_seconds STREQUAL "")
  set(erp_alone_seconds 10)
endif()
if(erp_groups MATCHES "^(|0|OFF|off|no|NO)$")
  set(erp_groups OFF)
  set(erp_group_across OFF)
elseif(erp_groups MATCHES "^(program|PROGRAM)$")
  set(erp_groups ON)
  set(erp_group_across ON)
else()
  set(erp_groups ON)
  set(erp_group_across OFF)
endif()

# The open group of each backend of the suite being read: its filter, case count and cost in tenths of a second.
macro(erp_group_flush tag)
  if(erp_group_n_${tag} GREATER 0)
    math(EXPR erp_group_k_${tag} "${erp_group_k_${tag}} + 1")
    if(erp_group_across)
      set(erp_gprefix "${ERP_TEST_NAME}")
    else()
      set(erp_gprefix "${ERP_TEST_NAME}/${erp_suite}")
    endif()
    if("${tag}" STREQUAL "none")
      set(erp_gname "${erp_gprefix}/group${erp_group_k_${tag}}")
    else()
      set(erp_gname "${erp_gprefix}/${tag}/group${erp_group_k_${tag}}")
    endif()
    add_test("${erp_gname}" "${ERP_TEST_PROGRAM}" "--gtest_filter=${erp_group_filter_${tag}}")
    erp_test_properties("${erp_gname}")
    math(EXPR erp_whole "${erp_group_tenths_${tag}} / 10")
    math(EXPR erp_frac "${erp_group_tenths_${tag}} % 10")
    set_tests_properties("${erp_gname}" PROPERTIES COST "${erp_whole}.${erp_frac}")
  endif()
  set(erp_group_n_${tag} 0)
  set(erp_group_filter_${tag} "")
  set(erp_group_tenths_${tag} 0)
endmacro()
macro(erp_groups_flush)
  foreach(erp_t IN ITEMS PostgreSQL SQLite none)
    erp_group_flush(${erp_t})
    set(erp_group_k_${erp_t} 0)
  endforeach()
endmacro()

string(REPLACE ";" "" erp_list "${erp_list}")
string(REPLACE "\n" ";" erp_lines "${erp_list}")
set(erp_suite "")
set(erp_count 0)
erp_groups_flush()
foreach(line IN LISTS erp_lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    if(NOT erp_group_across)
      erp_groups_flush()
    endif()
    set(erp_suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$" AND NOT erp_suite STREQUAL "")
    set(erp_short "${CMAKE_MATCH_1}")
    set(erp_case "${erp_suite}.${erp_short}")
    set(erp_name "${ERP_TEST_NAME}/${erp_case}")
    set(erp_cost 1)
    if(DEFINED "erp_cost_${erp_name}")
      set(erp_cost "${erp_cost_${erp_name}}")
    endif()
    set(erp_alone ON)
    if(erp_groups AND NOT erp_case MATCHES "(^|[./])DISABLED_" AND erp_cost LESS erp_alone_seconds)
      set(erp_alone OFF)
    endif()
    if(erp_alone)
      add_test("${erp_name}" "${ERP_TEST_PROGRAM}" "--gtest_filter=${erp_case}")
      erp_case_properties("${erp_name}")
      if(DEFINED "erp_cost_${erp_name}")
        set_tests_properties("${erp_name}" PROPERTIES COST "${erp_cost_${erp_name}}")
      endif()
      if(erp_case MATCHES "(^|[./])DISABLED_")
        set_tests_properties("${erp_name}" PROPERTIES DISABLED TRUE)
      endif()
    else()
      # The backend is the parameter's name at the case's end (".../PostgreSQL", ".../U_postgres").
      if(erp_short MATCHES "/[^/]*[Pp][Oo][Ss][Tt][Gg][Rr][Ee][^/]*$")
        set(erp_tag PostgreSQL)
      elseif(erp_short MATCHES "/[^/]*[Ss][Qq][Ll][Ii][Tt][Ee][^/]*$")
        set(erp_tag SQLite)
      else()
        set(erp_tag none)
      endif()
      if(erp_group_n_${erp_tag} GREATER 0)
        string(APPEND erp_group_filter_${erp_tag} ":")
      endif()
      string(APPEND erp_group_filter_${erp_tag} "${erp_case}")
      math(EXPR erp_group_n_${erp_tag} "${erp_group_n_${erp_tag}} + 1")
      # Costs carry one decimal; summed in tenths.
      string(REGEX REPLACE "^([0-9]+)$" "\\1.0" erp_c "${erp_cost}")
      string(REGEX REPLACE "^([0-9]+)\\.([0-9]).*$" "\\1\\2" erp_c "${erp_c}")
      math(EXPR erp_group_tenths_${erp_tag} "${erp_group_tenths_${erp_tag}} + ${erp_c}")
      math(EXPR erp_whole "${erp_group_tenths_${erp_tag}} / 10")
      if(erp_group_n_${erp_tag} GREATER_EQUAL erp_group_cases OR erp_whole GREATER_EQUAL erp_group_seconds)
        erp_group_flush(${erp_tag})
      endif()
    endif()
    math(EXPR erp_count "${erp_count} + 1")
  endif()
endforeach()
erp_groups_flush()
if(erp_count EQUAL 0)
  add_test(${ERP_TEST_NAME}_NO_CASES "${ERP_TEST_PROGRAM}" --gtest_list_tests)
  erp_case_properties(${ERP_TEST_NAME}_NO_CASES)
  set_tests_properties(${ERP_TEST_NAME}_NO_CASES PROPERTIES WILL_FAIL TRUE)
endif()

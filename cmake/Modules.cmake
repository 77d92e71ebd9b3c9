# Helpers that keep a module's CMakeLists.txt to a few lines.
#
#   add_module_library(name [SOURCES a.cpp ...] [DEPENDS lib ...])   no SOURCES: every .cpp of the folder
#   add_module_test(name SOURCES t.cpp ... [DEPENDS lib ...] [GUI] [PLATFORM])   one test program
#   add_folder_tests(DEPENDS lib ... [PLATFORM] [SOURCES extra.cpp ...])   one test program of every *Test.cpp of the
#       folder (and the extra sources), named <folder>_tests (tests/masters/products -> masters_products_tests);
#       the target is also in ${ERP_FOLDER_TESTS} for the folder's own compile definitions and resources
#       PLATFORM: a test of the platform layer, linked with the platform test support only (no core)
#
# ctest lists every case of every test program (`<program>/<Suite>.<case>`), found by running the program with
# --gtest_list_tests when ctest starts, and runs each case in a process of its own, so `ctest -j` spreads the cases
# over the cores and a failure names its case.
#
# Sources include each other from src/ ("platform/db/Connection.h"). Warnings are on for our code.
#
# Build speed (see docs/build-times.md, "Keep it so"): libraries and test programs compile in unity batches
# (ERP_UNITY_BUILD), so the Qt, GoogleTest and standard headers are parsed once per batch rather than once per
# source; names at file level (unnamed namespaces, static) of two sources of one library or test folder must
# differ. The libraries compile with a shared precompiled header of the Qt and standard headers nearly every source
# includes (erp_pch_core, or erp_pch_widgets for libraries with windows). Two headers in all, each built once.
# Generated moc sources skip it (most are small). ERP_PCH=OFF and ERP_UNITY_BUILD=OFF check that every source
# includes what it uses.
#
# The test code compiles without a precompiled header (ERP_TEST_PCH): the tests' header (GoogleTest, GoogleMock,
# Qt Test and Qt Widgets, 229 MB at -O0) made a unity batch of test sources dearer, not cheaper. The same batch,
# compiled alternately with and without it on the same machine: the sales tests' second batch 69.2 against 39.7
# CPU-s, the masters tests' first 64.0 against 36.7 CPU-s; an empty test source 14.5 against 5.7 CPU-s. Loading
# the header and instantiating what it holds cost more than parsing the headers a batch includes.

option(ERP_PCH "Compile with precompiled headers" ON)
option(ERP_TEST_PCH "Compile the test code with a precompiled header of its own (slower; see above)" OFF)
option(ERP_UNITY_BUILD "Compile libraries and test programs in unity batches" ON)
set(ERP_UNITY_BATCH 12 CACHE STRING "Sources per unity batch")
# The test programs' batches are larger: they compile without a precompiled header, so each batch parses GoogleTest,
# GoogleMock, Qt Widgets and Test and our headers again, and instantiates the same templates again. A test program of
# up to ERP_TEST_UNITY_BATCH files is one compile (docs/build-times.md has the figures).
set(ERP_TEST_UNITY_BATCH 24 CACHE STRING "Sources per unity batch of the test programs")
# The test programs and their support compile without optimisation in the optimised builds: the code under test
# keeps the build type's level, while the tests' own code (GoogleTest's macros, the fixtures), whose compile time is
# mostly spent optimising it, compiles in about two thirds of the time it takes at -O1 and spends next to none of
# the tests' run time. Empty keeps the build type's level.
set(ERP_TEST_OPTIMIZE -O0 CACHE STRING "Optimisation level of the test code in optimised builds")
# Runs each test program with --gtest_list_tests when ctest starts; see erp_discover_tests.
set(ERP_TEST_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestList.cmake)

set(ERP_WARNINGS -Wall -Wextra)

# Headers that nearly every source of the tree includes, directly or through our own headers.
set(ERP_PCH_CORE
  <algorithm> <cmath> <functional> <memory> <vector>
  <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QLocale> <QObject> <QPointer> <QRegularExpression>
  <QString> <QStringList> <QVariant>)
# ...and those of the windows.
set(ERP_PCH_WIDGETS
  <QAbstractItemModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QMainWindow> <QMdiArea> <QMdiSubWindow> <QPushButton> <QTableView> <QToolButton>
  <QVBoxLayout> <QWidget>)
# The test support's precompiled header (ERP_TEST_PCH), which every test program then reuses, adds these.
set(ERP_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <QTest> <QTemporaryDir> <QTimer>)

# The hosts of the libraries' precompiled headers: one for the libraries without windows, one for those with. GCC
# uses a precompiled header only where every macro it was made with is defined alike, so each host links just the
# Qt modules (which define QT_<module>_LIB) that every library of its kind links.
if(ERP_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/erp_pch.cpp "// Compiles a precompiled header the libraries share.\n")
  foreach(kind core widgets)
    add_library(erp_pch_${kind} STATIC ${CMAKE_BINARY_DIR}/erp_pch.cpp)
    target_compile_options(erp_pch_${kind} PRIVATE ${ERP_WARNINGS})
    set_target_properties(erp_pch_${kind} PROPERTIES AUTOMOC OFF)
  endforeach()
  target_link_libraries(erp_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(erp_pch_core PRIVATE ${ERP_PCH_CORE})
  target_link_libraries(erp_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(erp_pch_widgets PRIVATE ${ERP_PCH_CORE} ${ERP_PCH_WIDGETS})
endif()

function(erp_common target)
  target_compile_options(${target} PRIVATE ${ERP_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  erp_moc_only_where_needed(${target})
endfunction()

# True in ${out} when `target` links Qt Widgets, directly or through libraries of ours.
function(erp_links_widgets target out)
  set(found OFF)
  set(seen "")
  set(todo ${target})
  while(todo AND NOT found)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
      set(found ON)
      break()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(NOT imported)
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Generated moc sources compile without the precompiled header: most are empty, and loading it costs seconds.
function(erp_moc_without_pch target)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set(mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
    set_source_files_properties(${mocs} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# moc only for a program whose sources declare a QObject: the generator's run costs seconds per target even when
# it finds nothing, and most test programs have none.
#
# A header that declares a QObject has its moc output included at the end of its own source
# (`#include "moc_frmFoo.cpp"` in frmFoo.cpp), so the generated code compiles inside the source's unity batch with
# the library's precompiled header. Left to AUTOMOC's mocs_compilation.cpp, it was one more compile per library
# that parsed the Qt and our headers again without the precompiled header (docs/build-times.md has the figures).
# A header whose source lacks the line still builds; configuring warns.
function(erp_moc_only_where_needed target)
  get_target_property(sources ${target} SOURCES)
  set(files "")
  foreach(src ${sources})
    get_filename_component(path ${src} ABSOLUTE)
    get_filename_component(dir ${path} DIRECTORY)
    file(GLOB headers ${dir}/*.h)
    list(APPEND files ${path} ${headers})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(any OFF)
  foreach(f ${files})
    file(STRINGS ${f} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(found)
      set(any ON)
      get_filename_component(name ${f} NAME_WE)
      get_filename_component(dir ${f} DIRECTORY)
      if(f MATCHES "\\.h$" AND EXISTS ${dir}/${name}.cpp AND ${dir}/${name}.cpp IN_LIST files)
        file(STRINGS ${dir}/${name}.cpp included REGEX "^#include \"moc_${name}\\.cpp\"" LIMIT_COUNT 1)
        if(NOT included)
          message(WARNING "${dir}/${name}.cpp: add #include \"moc_${name}.cpp\" at its end "
                          "(the moc output then compiles in the source's unity batch; see docs/build-times.md)")
        endif()
      endif()
    endif()
  endforeach()
  if(NOT any)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  else()
    erp_moc_own_headers(${target})
  endif()
endfunction()

# moc of a target reads only the tree's own headers (ERP_MOC_OWN_HEADERS): a wrapper drops the include folders outside
# the tree from moc's command. docs/build-times.md ("The heaviest steps of a clean build") has the figures.
function(erp_moc_own_headers target)
  if(NOT ERP_MOC_OWN_HEADERS)
    return()
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  set(wrapper ${PROJECT_BINARY_DIR}/moc-own-headers.sh)
  if(NOT EXISTS ${wrapper})
    get_target_property(ERP_MOC_REAL Qt6::moc IMPORTED_LOCATION)
    set(ERP_MOC_SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set(ERP_MOC_BINARY_DIR ${PROJECT_BINARY_DIR})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-own-headers.sh.in ${wrapper} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
endfunction()

# Precompiled header and unity batches of a library of ours.
function(erp_speed_up target)
  if(ERP_PCH)
    erp_links_widgets(${target} widgets)
    if(widgets)
      target_precompile_headers(${target} REUSE_FROM erp_pch_widgets)
    else()
      target_precompile_headers(${target} REUSE_FROM erp_pch_core)
    endif()
    erp_moc_without_pch(${target})
  endif()
  erp_unity(${target})
endfunction()

# In a unity batch every source is an included file, and GCC warns of a class of an included file that uses a
# type of an unnamed namespace (-Wsubobject-linkage), a warning meant for headers included by several sources. A
# batch is compiled once, so the warning says nothing there; it stays on for the headers of a build without batches.
# erp_unity(target TESTS): a test program, in batches of ERP_TEST_UNITY_BATCH.
function(erp_unity target)
  if(ERP_UNITY_BUILD)
    set(batch ${ERP_UNITY_BATCH})
    if(ARGV1 STREQUAL "TESTS")
      set(batch ${ERP_TEST_UNITY_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# One ctest test per case of a test program. The cases are listed when ctest starts (not when the program is
# built), so the list follows the environment ctest runs in: the PostgreSQL cases are there when ERP_TEST_PG is.
# The cases share the SQLite template databases of the run through ERP_TEST_TEMPLATE_DIR.
function(erp_discover_tests target)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(ERP_TEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(ERP_TEST_NAME ${target})
set(ERP_TEST_CASES_FILE [==[${base}_cases.cmake]==])
set(ERP_TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(ERP_TEST_TEMPLATE_DIR [==[${CMAKE_BINARY_DIR}/test-templates]==])
set(ERP_TEST_QPA [==[$<TARGET_PROPERTY:${target},ERP_TEST_QPA>]==])
set(ERP_TEST_COST_FILE [==[${PROJECT_SOURCE_DIR}/tests/case-costs.txt]==])
include([==[${ERP_TEST_LIST_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

function(add_module_library name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPENDS;RESOURCES" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${M_SOURCES} ${M_RESOURCES})
  erp_common(${name})
  target_link_libraries(${name} PUBLIC ${M_DEPENDS})
  erp_speed_up(${name})
endfunction()

# Test code (the test support's libraries and the test programs): the test optimisation level and, with
# ERP_TEST_PCH and but for the host of the tests' precompiled header itself, that header. A precompiled header
# serves only compiles with the options it was made with, so everything that reuses it takes the same level.
function(erp_test_code target)
  if(ERP_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${ERP_TEST_OPTIMIZE}>)
  endif()
  if(ERP_PCH AND ERP_TEST_PCH AND NOT target STREQUAL "test_platform_support")
    target_precompile_headers(${target} REUSE_FROM test_platform_support)
    erp_moc_without_pch(${target})
  endif()
endfunction()

function(add_module_test name)
  cmake_parse_arguments(M "GUI;PLATFORM" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${M_SOURCES})
  erp_common(${name})
  erp_unity(${name} TESTS)
  if(M_PLATFORM)
    set(support test_platform_support)
  else()
    set(support test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${M_DEPENDS} ${support} GTest::gtest GTest::gmock)
  erp_test_code(${name})
  erp_discover_tests(${name})
endfunction()

function(add_folder_tests)
  cmake_parse_arguments(M "PLATFORM" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  set(platform "")
  if(M_PLATFORM)
    set(platform PLATFORM)
  endif()
  add_module_test(${prefix}_tests SOURCES ${tests} ${M_SOURCES} DEPENDS ${M_DEPENDS} ${platform})
  set(ERP_FOLDER_TESTS ${prefix}_tests PARENT_SCOPE)
endfunction()

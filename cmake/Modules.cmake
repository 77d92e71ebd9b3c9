# Helpers that keep a module's CMakeLists.txt to a few lines.
#
#   add_module_library(name [SOURCES a.cpp ...] [DEPENDS lib ...])   no SOURCES: every .cpp of the folder
#   add_module_test(name SOURCES t.cpp ... [DEPENDS lib ...] [GUI])
#   add_folder_tests(DEPENDS lib ...)   one test program per *Test.cpp of the folder, named after the file
#
# Sources include each other from src/ ("platform/db/Connection.h"). Warnings are on for our code.

set(ERP_WARNINGS -Wall -Wextra)
function(erp_common target)
  target_compile_options(${target} PRIVATE ${ERP_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

function(add_module_library name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPENDS;RESOURCES" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${M_SOURCES} ${M_RESOURCES})
  erp_common(${name})
  target_link_libraries(${name} PUBLIC ${M_DEPENDS})
endfunction()

function(add_module_test name)
  cmake_parse_arguments(M "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${M_SOURCES})
  erp_common(${name})
  target_link_libraries(${name} PRIVATE ${M_DEPENDS} test_support GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

function(add_folder_tests)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    add_module_test(${prefix}_${base} SOURCES ${t} DEPENDS ${M_DEPENDS})
  endforeach()
endfunction()

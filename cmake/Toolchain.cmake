# Compiler cache, debug information and linker: what keeps a clean build and a build of a fresh clone short.
#
# The compiler cache is shared by every checkout on the machine: ccache runs with the checkout's parent folder as
# its base folder (paths below it are hashed relative to the build folder), without hashing the build folder, with
# the sloppiness that precompiled headers need, and the compiler maps the checkout's own path out of debug
# information, so that a clone in another folder compiles to the same objects and finds them cached.

find_program(CCACHE_PROGRAM ccache)
option(ERP_CCACHE "Compile through ccache when it is installed" ON)
if(CCACHE_PROGRAM AND ERP_CCACHE)
  get_filename_component(erp_checkout_parent "${PROJECT_SOURCE_DIR}" DIRECTORY)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env
    "CCACHE_BASEDIR=${erp_checkout_parent}"
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_INODECACHE=1
    ${CCACHE_PROGRAM})
  # The inode cache remembers the hash of each file read (a precompiled header is 60-230 MB), so a source using a
  # precompiled header does not hash it again.
  # ccache hashes the preprocessed text of a source that uses a precompiled header only when the header is named
  # in it.
  add_compile_options(-fpch-preprocess)
endif()
# Only the debug information's paths: __FILE__ stays absolute, as tests that find files beside their source need.
add_compile_options("-fdebug-prefix-map=${PROJECT_SOURCE_DIR}/=")

# Debug information: line tables (enough for back traces and a debugger's stepping by line) unless asked for in
# full, or none at all (the test command's build, which nobody steps through: a test batch compiles 6-12 % faster and
# its object is 30 % smaller without them). Full information costs a third more compile time and makes every link
# several times larger.
set(ERP_DEBUG_INFO "lines" CACHE STRING "Debug information of RelWithDebInfo builds: lines, full or none")
set_property(CACHE ERP_DEBUG_INFO PROPERTY STRINGS lines full none)
if(ERP_DEBUG_INFO STREQUAL "lines")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
elseif(ERP_DEBUG_INFO STREQUAL "none")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g0\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
elseif(NOT ERP_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "ERP_DEBUG_INFO is lines, full or none, not \"${ERP_DEBUG_INFO}\"")
endif()

# Optimisation of the optimised builds' code (the libraries and the programs; the test code has ERP_TEST_OPTIMIZE):
# empty keeps the build type's level (-O2 in RelWithDebInfo). The test command builds at -O1 (scripts/test.sh): a
# library batch compiles in about four fifths of its time at -O2, and the tests spend their time in the database
# and Qt, not in our code (docs/build-times.md).
set(ERP_OPTIMIZE "" CACHE STRING "Optimisation level of the libraries and programs in optimised builds (-O1 ...; empty: the build type's)")
if(ERP_OPTIMIZE)
  if(NOT ERP_OPTIMIZE MATCHES "^-O[0-3gs]$")
    message(FATAL_ERROR "ERP_OPTIMIZE is an optimisation option such as -O1, not \"${ERP_OPTIMIZE}\"")
  endif()
  foreach(config RELWITHDEBINFO RELEASE MINSIZEREL)
    string(REGEX REPLACE "(^| )-O[0-3s]( |$)" "\\1${ERP_OPTIMIZE}\\2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()

# lld links the test programs in a fraction of the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ERP_HAVE_LLD)
if(ERP_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

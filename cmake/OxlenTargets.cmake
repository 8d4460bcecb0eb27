# Compiles a target's sources in batches of the given size when OXLEN_UNITY_BUILD is on. The names a source
# file defines for itself (in an anonymous namespace, static) share a batch with its neighbours', so they are
# unique within the target; a file that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
function(oxlen_batch_sources target batch_size)
  if(OXLEN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  endif()
endfunction()

# Marks a target as test code: it compiles at OXLEN_TEST_OPTIMIZATION_LEVEL when that is set.
function(oxlen_test_code target)
  set_target_properties(${target} PROPERTIES OXLEN_TEST_CODE ON)
endfunction()

# One static library per subsystem directory and one test executable beside it.
#
#   oxlen_subsystem(NAME foundation
#                   DEPENDS <libraries this one builds on>
#                   SYSTEM_LIBS <libraries from the system>
#                   EXCLUDE_DIRS <further directory names whose sources stay out of the library>
#                   TEST_LAUNCHER <a program the test executable runs under, for listing and running>)
#
# Sources are every .cpp/.c below the calling directory except those under tests/, bench/, fuzz/ and the
# EXCLUDE_DIRS.
# Tests are every .cpp under tests/; they link the library and GoogleTest, and are labelled
# with the library's name.
function(oxlen_subsystem)
  cmake_parse_arguments(ARG "" "NAME;TEST_LAUNCHER" "DEPENDS;SYSTEM_LIBS;TEST_LIBS;EXCLUDE_DIRS" ${ARGN})
  set(target oxlen_${ARG_NAME})

  # Paths are matched relative to the subsystem's directory, so folders above it (a checkout under
  # ".../main/") never exclude anything.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(excluded tests bench fuzz ${ARG_EXCLUDE_DIRS})
  list(JOIN excluded "|" excluded)
  list(FILTER sources EXCLUDE REGEX "(^|/)(${excluded})/")
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

  add_library(${target} STATIC ${sources})
  oxlen_batch_sources(${target} ${OXLEN_UNITY_BATCH_SIZE})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC oxlen_options ${ARG_DEPENDS} ${ARG_SYSTEM_LIBS})

  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    oxlen_batch_sources(${target}_tests ${OXLEN_UNITY_TEST_BATCH_SIZE})
    oxlen_test_code(${target}_tests)
    target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(ARG_TEST_LAUNCHER)
      set_property(TARGET ${target}_tests PROPERTY CROSSCOMPILING_EMULATOR ${ARG_TEST_LAUNCHER})
    endif()
    gtest_discover_tests(${target}_tests
      PROPERTIES LABELS ${ARG_NAME}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# A library's pixel tests registered a second time, named "threaded.<test>", under the label gfx_threaded and
# with OXLEN_GFX_THREADING=1: their fixtures then draw through a threaded client whose worker thread holds the
# GL context. FILTER is the gtest filter of the tests whose fixture makes its device through TestGfxDevice and
# that do no GL work of their own.
#
#   oxlen_threaded_gfx_tests(TARGET oxlen_some_tests FILTER "SomeGlesTest.*" [PROCESSORS <count a test takes>])
function(oxlen_threaded_gfx_tests)
  cmake_parse_arguments(ARG "" "TARGET;FILTER;PROCESSORS" "" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  gtest_discover_tests(${ARG_TARGET}
    TEST_PREFIX "threaded."
    TEST_FILTER "${ARG_FILTER}"
    PROPERTIES LABELS gfx_threaded ENVIRONMENT OXLEN_GFX_THREADING=1 PROCESSORS ${ARG_PROCESSORS}
    DISCOVERY_TIMEOUT 60)
endfunction()

# A benchmark program, built when OXLEN_BUILD_BENCHMARKS is on (the benchmark library is found once, at the top).
#
#   oxlen_benchmark(NAME oxlen_some_bench
#                   SOURCES <its sources>
#                   LIBS <libraries it links: the library measured, its peers, benchmark::benchmark>
#                   INCLUDES <further include folders>
#                   DEFINITIONS <compile definitions>)
function(oxlen_benchmark)
  if(NOT OXLEN_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;INCLUDES;DEFINITIONS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  if(ARG_INCLUDES)
    target_include_directories(${ARG_NAME} PRIVATE ${ARG_INCLUDES})
  endif()
  if(ARG_DEFINITIONS)
    target_compile_definitions(${ARG_NAME} PRIVATE ${ARG_DEFINITIONS})
  endif()
endfunction()

# Marks every benchmark program of a folder and the folders below it as benchmark code (it compiles at
# OXLEN_BENCHMARK_OPTIMIZATION_LEVEL when that is set). A benchmark program is an executable whose name ends in
# "_bench" or "_benchmark", whether oxlen_benchmark or add_executable made it; the root calls this once, last.
function(oxlen_mark_benchmarks directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "_bench(mark)?$")
      set_target_properties(${target} PROPERTIES OXLEN_BENCHMARK_CODE ON)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    oxlen_mark_benchmarks(${folder})
  endforeach()
endfunction()

# A libFuzzer target over a reader of outside data, built when OXLEN_BUILD_FUZZERS is on (tools/fuzz.sh: clang
# with the address and undefined-behaviour sanitizers, the libraries with fuzzer coverage). tools/fuzz.sh runs
# every target from the serialization fuzz folder, so the executable goes there.
#
#   oxlen_fuzzer(NAME oxlen_fuzz_some_reader
#                SOURCES <its sources; a reader that stands alone may compile its own sources instead of a library>
#                LIBS <libraries it links>)
function(oxlen_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE oxlen_options ${ARG_LIBS})
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${PROJECT_BINARY_DIR}/Runtime/serialization/fuzz)
endfunction()

# Compiler settings shared by every target of the project.
set(OXLEN_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
option(OXLEN_BUILD_BENCHMARKS "Build the benchmark programs (each library's bench/ folder)" ON)
option(OXLEN_WERROR "Treat compiler warnings as errors (test.sh and CI turn it on)" OFF)
option(OXLEN_BUILD_FUZZERS "Build the libFuzzer targets (clang only; tools/fuzz.sh sets it)" OFF)
# Each library and each test executable compiles its sources in batches: one translation unit includes several
# source files, so the headers they share are read, and their inline functions and templates compiled, once per
# batch. Bigger batches compile the same inline code fewer times: a library's batch of 32 costs less processor
# time than two of 16, and a test executable's batch of 64 less than two of 32 (the tests' assertion templates
# and fixtures are compiled anew in every batch, a quarter of their time), while the build keeps more batches
# than cores.
option(OXLEN_UNITY_BUILD "Compile each library's and test executable's sources in batches (jumbo build)" ON)
set(OXLEN_UNITY_BATCH_SIZE 32 CACHE STRING "Source files per batch of a library")
set(OXLEN_UNITY_TEST_BATCH_SIZE 64 CACHE STRING "Source files per batch of a test executable")
# CI reads no debugger's information: "1" keeps the line tables a sanitizer's or a crash's stack trace needs,
# "0" drops debug information. Empty keeps what the build type gives (-g for RelWithDebInfo).
set(OXLEN_DEBUG_LEVEL "" CACHE STRING "Debug information level (0, 1 or empty for the build type's)")

add_library(oxlen_options INTERFACE)
target_compile_options(oxlen_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off)
# LLVM's linker links a test executable in about a sixth of the CPU time of GNU ld.
find_program(OXLEN_LLD_PROGRAM ld.lld)
option(OXLEN_USE_LLD "Link the executables with lld (when it is installed)" ON)
if(OXLEN_USE_LLD AND OXLEN_LLD_PROGRAM)
  target_link_options(oxlen_options INTERFACE -fuse-ld=lld)
endif()
# CI's sanitizer and fuzz builds compile at -O1, the level the sanitizers are made for, in two thirds of the
# time of -O2. Empty keeps what the build type gives (-O2 for RelWithDebInfo).
set(OXLEN_OPTIMIZATION_LEVEL "" CACHE STRING "Optimisation level (0, 1, 2, 3 or empty for the build type's)")
if(OXLEN_OPTIMIZATION_LEVEL MATCHES "^[0-3]$")
  target_compile_options(oxlen_options INTERFACE -O${OXLEN_OPTIMIZATION_LEVEL})
elseif(NOT OXLEN_OPTIMIZATION_LEVEL STREQUAL "")
  message(FATAL_ERROR "OXLEN_OPTIMIZATION_LEVEL must be 0, 1, 2, 3 or empty, not \"${OXLEN_OPTIMIZATION_LEVEL}\"")
endif()
# Compiles the code of the targets that carry the property at the level the variable names (0, 1, 2, 3; empty
# keeps the libraries' level). The option comes after the libraries' level on the command line, and the last
# level given wins.
function(oxlen_level_for_code_of variable property)
  if(${variable} MATCHES "^[0-3]$")
    target_compile_options(oxlen_options INTERFACE $<$<BOOL:$<TARGET_PROPERTY:${property}>>:-O${${variable}}>)
  elseif(NOT ${variable} STREQUAL "")
    message(FATAL_ERROR "${variable} must be 0, 1, 2, 3 or empty, not \"${${variable}}\"")
  endif()
endfunction()
# The tests' own code (the test executables' sources and the test support library) needs no optimisation: the
# libraries it calls keep theirs. At "0" a test batch compiles in about two fifths of its time at -O2.
set(OXLEN_TEST_OPTIMIZATION_LEVEL "" CACHE STRING
    "Optimisation level of the tests' own code (0, 1, 2, 3 or empty for the libraries' level)")
oxlen_level_for_code_of(OXLEN_TEST_OPTIMIZATION_LEVEL OXLEN_TEST_CODE)
# The benchmark programs' own code (their peers' loops among it) keeps the libraries' level wherever their figures
# are read; CI builds them only to keep them compiling, and runs none, so it compiles them at "0".
set(OXLEN_BENCHMARK_OPTIMIZATION_LEVEL "" CACHE STRING
    "Optimisation level of the benchmark programs' own code (0, 1, 2, 3 or empty for the libraries' level)")
oxlen_level_for_code_of(OXLEN_BENCHMARK_OPTIMIZATION_LEVEL OXLEN_BENCHMARK_CODE)
if(OXLEN_DEBUG_LEVEL MATCHES "^[0-3]$")
  # Comes after the build type's -g on the command line, and the last level given wins.
  target_compile_options(oxlen_options INTERFACE -g${OXLEN_DEBUG_LEVEL})
elseif(NOT OXLEN_DEBUG_LEVEL STREQUAL "")
  message(FATAL_ERROR "OXLEN_DEBUG_LEVEL must be 0, 1, 2, 3 or empty, not \"${OXLEN_DEBUG_LEVEL}\"")
endif()
if(OXLEN_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source file is an included file to the compiler, so GCC takes a test fixture in an
  # anonymous namespace, the base of the test classes, for a header's type with internal linkage.
  target_compile_options(oxlen_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(OXLEN_WERROR)
  target_compile_options(oxlen_options INTERFACE -Werror)
endif()

if(OXLEN_SANITIZE)
  target_compile_options(oxlen_options INTERFACE -fsanitize=${OXLEN_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(oxlen_options INTERFACE -fsanitize=${OXLEN_SANITIZE})
  # The sanitizers' options, in one place for every run: compiled into each executable (not the libraries).
  target_sources(oxlen_options INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp>)
  # clang 14 cannot emit the undefined-behaviour sanitizer's function-type checks for C++ coroutines ("Cannot
  # represent a difference across sections"), so that one check is left out.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND OXLEN_SANITIZE MATCHES "undefined")
    target_compile_options(oxlen_options INTERFACE -fno-sanitize=function)
  endif()
endif()

# Compiler settings shared by every target of the project.
set(OXLEN_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
option(OXLEN_BUILD_BENCHMARKS "Build the benchmark programs (each library's bench/ folder)" ON)
option(OXLEN_WERROR "Treat compiler warnings as errors (test.sh and CI turn it on)" OFF)
option(OXLEN_BUILD_FUZZERS "Build the libFuzzer targets (clang only; tools/fuzz.sh sets it)" OFF)

add_library(oxlen_options INTERFACE)
target_compile_options(oxlen_options INTERFACE
  -Wall -Wextra
  -ffp-contract=off)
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

#pragma once
// The sanitizers' default options of every executable of a sanitizer build (cmake/SanitizerOptions.cpp):
// - leaks are looked for at exit;
// - an allocation that cannot be served answers null, as the C library does, so that the code's own refusal
//   of an impossible size is what a test sees;
// - the first undefined-behaviour report ends the process with a failure, so no report passes unseen.
#define OXLEN_ASAN_OPTIONS "detect_leaks=1:allocator_may_return_null=1"
#define OXLEN_UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1"
#define OXLEN_TSAN_OPTIONS "allocator_may_return_null=1"

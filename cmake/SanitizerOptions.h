#pragma once
// The sanitizers' default options of every executable of a sanitizer build (cmake/SanitizerOptions.cpp):
// - leaks are looked for at exit;
// - an allocation that cannot be served answers null, as the C library does, so that the code's own refusal
//   of an impossible size is what a test sees;
// - the first undefined-behaviour report ends the process with a failure, so no report passes unseen;
// - the blocks fontconfig loses while parsing its configuration files, on the first lookup of an installed
//   font, are not reported. With the quick unwinding the leak checker uses, their stacks end inside
//   fontconfig, so only the library can be named. Our own calls into fontconfig are checked by the
//   installed-font tests of platform_ios, which unwind fully and suppress only the configuration parser.
#define OXLEN_ASAN_OPTIONS "detect_leaks=1:allocator_may_return_null=1"
#define OXLEN_UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1"
#define OXLEN_LSAN_SUPPRESSIONS "leak:libfontconfig.so\n"
#define OXLEN_TSAN_OPTIONS "allocator_may_return_null=1"

#pragma once
// The sanitizers' default options of every executable of a sanitizer build (cmake/SanitizerOptions.cpp):
// - leaks are looked for at exit;
// - an allocation that cannot be served answers null, as the C library does, so that the code's own refusal
//   of an impossible size is what a test sees;
// - the address sanitizer does not follow the dynamic thread-local blocks that glibc hands out through
//   __tls_get_addr. This compiler's runtime guesses where such a block starts and how long it is from a
//   header it assumes 16 bytes before any block that lies 16 bytes past a page boundary; a block of its own
//   allocator lies there whenever it is the first of a fresh page (the thread-local block LLVM, loaded by
//   Mesa's software driver, takes on the main thread does so in some runs), and the leak checker then scans
//   the made-up range at exit and crashes with the tests passed ("Tracer caught signal 11"). Left alone, the
//   blocks are still followed: the leak checker takes every block the dynamic linker allocates as reachable
//   and scans what it points to;
// - the first undefined-behaviour report ends the process with a failure, so no report passes unseen;
// - the blocks fontconfig loses while parsing its configuration files, on the first lookup of an installed
//   font, are not reported. With the quick unwinding the leak checker uses, their stacks end inside
//   fontconfig, so only the library can be named. Our own calls into fontconfig are checked by the
//   installed-font tests of platform_ios, which unwind fully and suppress only the configuration parser.
#define OXLEN_ASAN_OPTIONS "detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0"
#define OXLEN_UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1"
#define OXLEN_LSAN_SUPPRESSIONS "leak:libfontconfig.so\n"
#define OXLEN_TSAN_OPTIONS "allocator_may_return_null=1"

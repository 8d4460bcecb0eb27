#pragma once

// Tests ask for impossible amounts of memory on purpose; under the sanitizers such requests must answer
// null like the C library does instead of stopping the program. Include in exactly one test source.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

// fontconfig keeps what it parsed from its configuration files until the process ends, which the leak
// checker reports. Full allocation stacks let the suppression name only the configuration parser, so a
// font pattern that this code fails to release is still reported.
#include "cmake/SanitizerOptions.h"

extern "C" const char* __asan_default_options()
{
    return OXLEN_ASAN_OPTIONS ":fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:XML_ParseBuffer\n";
}

// fontconfig keeps what it parsed from its configuration files until the process ends, which the leak
// checker reports. Full allocation stacks let the suppression name only the configuration parser, so a
// font pattern that this code fails to release is still reported.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:XML_ParseBuffer\n";
}

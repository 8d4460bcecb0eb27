/*
 * Wraps system calls so that a failure comes back as 0 or an empty text instead of an error code.
 */
#include "Platform/Device/SystemFacts.h"

#include <climits>
#include <sys/utsname.h>
#include <unistd.h>

int SystemProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 0;
}

uint64_t SystemPhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which the unsigned casts below would turn into a huge size.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

std::string SystemName()
{
    utsname names;
    return uname(&names) == 0 ? std::string(names.sysname) : std::string();
}

std::string SystemVersion()
{
    utsname names;
    return uname(&names) == 0 ? std::string(names.release) : std::string();
}

std::string SystemHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the size and stays zero, so the name is terminated even when
    // cut.
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return name;
}

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    // readlink writes no terminator, so the text is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "/opt/app/run" gives "/opt/app"; a program directly in the root keeps the slash, as an empty
    // text would mean failure.
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

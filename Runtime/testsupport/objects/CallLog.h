#pragma once
#include <string>
#include <vector>

// The order in which test classes, listeners and service doubles were called, as short texts.
inline std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

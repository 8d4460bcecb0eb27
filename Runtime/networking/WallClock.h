#pragma once
#include <ctime>

// The wall clock in seconds: the networking managers' default clock for their waits and update intervals.
inline double WallClockSeconds()
{
    return static_cast<double>(std::time(nullptr));
}

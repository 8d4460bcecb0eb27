#include "Runtime/platform_ios/SecondsSinceStartup.h"

#include <chrono>

double SecondsSinceStartup()
{
    using Clock = std::chrono::steady_clock;
    // Initialised once, thread-safely, by whichever thread calls first.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

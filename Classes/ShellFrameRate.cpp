#include "Classes/ShellFrameRate.h"

#include "Runtime/player/loop/PlayerLoop.h"

#include <algorithm>

int32_t PlayerGetTargetFrameRate()
{
    const int32_t rate = GetTargetFrameRate();
    if (rate < 1)
        return 30;
    return std::min(rate, 60);
}

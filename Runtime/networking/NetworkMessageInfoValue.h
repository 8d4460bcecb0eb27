#pragma once
#include "Runtime/networking/NetworkViewID.h"

#include <cstdint>

// What a script method learns of the call that arrived, laid out as the script side's NetworkMessageInfo:
// the call's time in seconds, the sender's player index and the view ID the call belongs to.
struct NetworkMessageInfoValue
{
    double time = 0.0;
    int32_t sender = -1;
    NetworkViewID viewID;
};

static_assert(sizeof(NetworkMessageInfoValue) == 24);

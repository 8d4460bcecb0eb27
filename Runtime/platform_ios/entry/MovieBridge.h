#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

// The app shell's full-screen movie, ended by PlayerFinishMovie; installed by the shell at launch
// (ServiceSlot<MovieShellBridge>).
class MovieShellBridge
{
public:
    virtual ~MovieShellBridge() = default;
    virtual void FinishCurrentMovie() = 0;
};

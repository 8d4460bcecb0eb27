#pragma once
#include "Runtime/foundation/math/StreamKernelLevel.h"

#include <gtest/gtest.h>

// Runs `check` at every kernel level this processor offers, then restores the level found.
template <class Check> void AtEveryKernelLevel(Check check)
{
    const StreamKernelLevel found = GetStreamKernelLevel();
    for (StreamKernelLevel level : {kStreamKernelBaseline, kStreamKernelAvx2})
    {
        if (!SelectStreamKernelLevel(level))
            continue;
        SCOPED_TRACE(level == kStreamKernelAvx2 ? "AVX2" : "baseline");
        check();
    }
    SelectStreamKernelLevel(found);
}

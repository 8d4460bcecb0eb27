/*
 * Keeps one nesting count for all callers; an unmatched Commit leaves it at zero.
 */
#include "Platform/QuartzCore/CATransaction.h"

namespace
{
int s_Depth = 0;
}

void CATransaction::Begin()
{
    ++s_Depth;
}

void CATransaction::Commit()
{
    if (s_Depth > 0)
        --s_Depth;
}

int CATransaction::Depth()
{
    return s_Depth;
}

/*
 * Tests plain number ranges; a generic target from 12 to 27 is accepted before the source is
 * looked at.
 */
#include "Runtime/shaders/prismatica/ChannelBindings.h"

namespace Prismatica
{

bool IsValidChannelBinding(int32_t source, int32_t target)
{
    return (source == 0 && target == 0) || (target >= 12 && target <= 27) || (source == 1 && target == 2) ||
           (source == 2 && target == 1) || (source >= 3 && source <= 7 && target >= 3 && target <= 11);
}

} // namespace Prismatica

#include "Runtime/shaders/prismatica/ChannelBindings.h"

#include "Runtime/foundation/strings/StringComparison.h"

#include <iterator>

namespace Prismatica
{

void ChannelBindings::Bind(int32_t source, int32_t target)
{
    if (target < 0 || target >= kTargetCount)
        return;
    sourceForTarget[target] = source;
    targetMask |= 1u << target;
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
}

int32_t SourceChannelFromName(const char* name)
{
    constexpr const char* kSources[] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                        "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    for (int32_t source = 0; source < static_cast<int32_t>(std::size(kSources)); ++source)
        if (CompareIgnoreCase(name, kSources[source]) == 0)
            return source;
    return -1;
}

bool IsValidChannelBinding(int32_t source, int32_t target)
{
    return (source == 0 && target == 0) || (target >= 12 && target <= 27) || (source == 1 && target == 2) ||
           (source == 2 && target == 1) || (source >= 3 && source <= 7 && target >= 3 && target <= 11);
}

} // namespace Prismatica

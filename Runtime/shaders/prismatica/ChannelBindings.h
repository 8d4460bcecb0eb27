#pragma once
#include <cstdint>

namespace Prismatica
{

// Which source channel feeds each of the 28 vertex channel targets, and masks of the bound targets and used
// sources.
struct ChannelBindings
{
    static constexpr int32_t kTargetCount = 28;

    int32_t sourceForTarget[kTargetCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    // Binds the target to the source and sets both bits. Sources outside 0-31 set no source bit.
    void Bind(int32_t source, int32_t target);
};

// The source channel of a name compared after ASCII upper-casing ("VERTEX" 0 ... "TANGENT" 7); -1 for any
// other name.
int32_t SourceChannelFromName(const char* name);

// Whether a source may feed a target: vertex to vertex, anything to a generic attribute (12-27), normal to
// the normal target, colour to the colour target, texture coordinates or tangent to a coordinate target.
bool IsValidChannelBinding(int32_t source, int32_t target);

} // namespace Prismatica

/*
 * Empties the blend-shape arrays and finds channels by hash, name or index with linear searches,
 * where the first match wins.
 */
#include "Runtime/meshes/mesh/BlendShapeData.h"

#include <cstring>

void BlendShapeData::Clear()
{
    // Channels refer to shapes and shapes to vertices by index, so all four arrays are emptied
    // together to leave no stale ranges.
    vertices.clear();
    shapes.clear();
    channels.clear();
    fullWeights.clear();
}

int32_t BlendShapeData::GetChannelIndexFromHash(uint32_t nameHash) const
{
    for (size_t index = 0; index < channels.size(); ++index)
        if (channels[index].nameHash == nameHash)
            return static_cast<int32_t>(index);
    return -1;
}

int32_t BlendShapeData::GetChannelIndex(const char* name) const
{
    for (size_t index = 0; index < channels.size(); ++index)
        if (std::strcmp(channels[index].name.c_str(), name) == 0)
            return static_cast<int32_t>(index);
    return -1;
}

const char* BlendShapeData::GetChannelName(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= channels.size())
        return "";
    return channels[static_cast<size_t>(index)].name.c_str();
}

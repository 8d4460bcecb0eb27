#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstdint>

class BaseRenderer;

// One draw of a list that a render loop hands to a renderer class with one material pass: where, what, the
// sub-mesh of the material slot and the transform type bits (1 uniform scale, 2 non-uniform scale, 4 odd
// negative scale).
struct RenderNode
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer = nullptr;
    int32_t subsetIndex = 0;
    uint32_t transformType = 0;
};

// The nodes of one list and whether the renderer class may merge them into dynamic batches.
struct RenderNodeList
{
    const RenderNode* nodes = nullptr;
    int32_t count = 0;
    bool dynamicBatching = false;
};

#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstdint>

class Material;
class Shader;
struct RenderQueueEntry;
struct ShaderReplacement;
struct VisibleNode;

// One renderer's material slot drawn into a depth pass, or with a replacement shader.
struct DepthPassItem
{
    uint32_t sortKey = 0;
    int32_t subShader = 0;
    Material* material = nullptr;
    const VisibleNode* node = nullptr;
    // The replacement shader when there is one, else the material's shader.
    Shader* shader = nullptr;
    int32_t materialSlot = 0;
    // The renderer's sorting key (layer and order).
    uint32_t sortingKey = 0;
    // 0 for depth passes.
    uint16_t subSortOrder = 0;
};

// Bits 27-31 the sub-shader, 19-26 the low byte of the static batch mesh ID, 9-18 the float depth's sign,
// exponent and top mantissa bit (its bits 22-31), 4-8 bits 1-5 of the material's instance ID, 0-3 zero.
uint32_t MakeDepthPassSortKey(int32_t subShader, int32_t staticBatchMeshID, float depth, int32_t materialID);

// The state consecutive items of a depth pass are compared by: equal when material, shader, sub-shader, the
// zero int and the property block's flags word are equal and the LOD fades are of one class (sign classes;
// negative fades within 1e-6, others the same sixteenth).
struct DepthPassStateKey
{
    float lodFade = 0.0f;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int32_t subShader = 0;
    int32_t zero = 0;
    // The renderer's property block keeps no flags word here: always 0.
    uint32_t propertyFlags = 0;

    static DepthPassStateKey Of(const DepthPassItem& item);
    static bool Equal(const DepthPassStateKey& a, const DepthPassStateKey& b);
};

// Draws the nodes whose renderers do not only cast shadows (cast-shadows 3) with the shadow-caster pass of
// each opaque material slot's sub-shader (the replacement's chosen one, when the cull carries a replacement),
// front to back by sort key, under the shadow keywords of a hard directional light; slots of transparent
// materials (queue above 2500) or without a shadow-caster pass are left out. Consecutive items of one state
// batch unless breakBatches is set and the renderer has no static batch. The view is the camera's.
void RenderDepthPass(const dynamic_array<VisibleNode>& nodes, const ShaderReplacement& replacement,
                     bool breakBatches, const Matrix4x4f& worldToCamera);
// The same over render queue entries: every entry, each slot's material looked up again, the entry's sort
// distance as the depth and its static batch mesh ID.
void RenderDepthPassForQueue(const dynamic_array<RenderQueueEntry>& entries,
                             const ShaderReplacement& replacement, bool breakBatches,
                             const Matrix4x4f& worldToCamera);

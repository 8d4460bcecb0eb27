#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstdint>

class Shader;
struct RenderQueueEntry;
struct VisibleNode;

// The sub-shader an object draws with: without a replacement the shader's active one; with a replacement
// but no tag (-1) the replacement's first; otherwise the replacement's first sub-shader whose value of the
// tag is the material's (tagValue), or, when the material gives none, that of the shader's active
// sub-shader. -1 when the object is not drawn.
int32_t GetReplacementSubShader(Shader* shader, Shader* replacement, int32_t tagID, int32_t tagValue);
// The interned tag name; -1 for an empty name.
int32_t GetReplacementTagID(const char* tagName);

// Draws every node's material slots with the replacement shader's sub-shader chosen by the tag, every pass
// of it, one draw at a time, ordered by sorting key, then by sub-shader, batch key, coarse depth and
// material, then by sub-sort order. The world-to-camera matrix is the current camera's.
void RenderWithReplacement(const dynamic_array<VisibleNode>& nodes, Shader& replacement, const char* tagName,
                           const Matrix4x4f& worldToCamera);
// The same over render queue entries: each slot's material looked up again, the entry's sort distance as the
// depth and its static batch mesh ID.
void RenderWithReplacementList(const dynamic_array<RenderQueueEntry>& entries, Shader& replacement,
                               const char* tagName, const Matrix4x4f& worldToCamera);

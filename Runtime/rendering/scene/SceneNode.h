#pragma once
#include <cstdint>

class BaseRenderer;

// An index into the renderer scene's node array; -1 is no node.
using SceneHandle = int32_t;
constexpr SceneHandle kInvalidSceneHandle = -1;

// One renderer as culling reads it: a node of the renderer scene or of an intermediate renderer list.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    uint16_t lodCollectionIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    uint8_t wantsWillRender = 0;
    uint8_t dirty = 0;
    uint8_t pendingRemoval = 0;
};
